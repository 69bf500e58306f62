// The layer's entry points against its table (fixedgl/gl_calls.h), and what
// the table's rules do on a real ES 2 context: calls recorded into a list
// replay with their arguments, a mode the layer cannot draw is refused, and
// the pending triangles go out when something must see them, and only then.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <set>
#include <string>

#include "fixedgl/fixedgl.h"
#include "fixedgl/prefixed_names.h"

// Under LeakSanitizer: memory the system's GL driver keeps is the driver's.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\nleak:libEGL_mesa.so\n"; }

namespace {

std::set<std::string> table_names() {
    std::set<std::string> names;
#define FIXEDGL_CALL(result, name, parameters, arguments, place, lists, values) names.insert("fixedgl_" #name);
#include "fixedgl/gl_calls.h"
#undef FIXEDGL_CALL
    return names;
}

// The GL and GLU functions the layer's library defines, by their symbols.
std::set<std::string> library_entry_points() {
    std::set<std::string> names;
    FILE* nm = popen("nm --defined-only -g " QO_FIXEDGL_LIBRARY, "r");
    if (!nm) return names;
    char line[512], symbol[256];
    char type;
    while (fgets(line, sizeof line, nm))
        if (sscanf(line, "%*s %c %255s", &type, symbol) == 2 && type == 'T' &&
            std::string(symbol).compare(0, 10, "fixedgl_gl") == 0)
            names.insert(symbol);
    pclose(nm);
    return names;
}

TEST(GlTable, EveryRowIsAnEntryPointAndEveryEntryPointARow) {
    // A row without its function would not link here.
    const void* rows[] = {
#define FIXEDGL_CALL(result, name, parameters, arguments, place, lists, values) (const void*)&fixedgl_##name,
#include "fixedgl/gl_calls.h"
#undef FIXEDGL_CALL
    };
    std::set<std::string> table = table_names();
    EXPECT_EQ(table.size(), sizeof rows / sizeof rows[0]) << "a name stands in two rows";
    std::set<std::string> library = library_entry_points();
    ASSERT_FALSE(library.empty()) << "nm read nothing from " << QO_FIXEDGL_LIBRARY;
    EXPECT_EQ(library, table);
}

// An ES 2 context in a hidden window, made once for the process and kept:
// destroying the last GL window unloads the GL driver, and LeakSanitizer
// could then not name what the driver keeps.
SDL_GLContext es2_context() {
    static SDL_GLContext gl = [] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return SDL_GLContext(nullptr);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_Window* window = SDL_CreateWindow("layer", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        return window ? SDL_GL_CreateContext(window) : SDL_GLContext(nullptr);
    }();
    return gl;
}

// A fresh layer context on it for each test, deleted after.
struct LayerContext : ::testing::Test {
    FixedglContext* layer = nullptr;

    void SetUp() override {
        ASSERT_NE(es2_context(), nullptr) << SDL_GetError();
        ASSERT_TRUE(fixedgl_load_es2(SDL_GL_GetProcAddress));
        layer = fixedgl_create_context();
        ASSERT_NE(layer, nullptr);
        fixedgl_make_current(layer);
    }

    void TearDown() override { fixedgl_delete_context(layer); }
};

void triangle(float z) {
    glBegin(GL_TRIANGLES);
    glVertex3f(-1, -1, z);
    glVertex3f(1, -1, z);
    glVertex3f(0, 1, z);
    glEnd();
}

TEST_F(LayerContext, PointsAndLinesAreRefusedNotDroppedSilently) {
    for (GLenum mode : {GL_POINTS, GL_LINES, GL_LINE_LOOP, GL_LINE_STRIP}) {
        glBegin(mode);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM) << "mode " << mode;
        glVertex3f(0, 0, 0);  // outside a primitive: ignored
        glEnd();
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION) << "no primitive was begun";
    }
    glFinish();
    EXPECT_EQ(fixedgl_counts().vertices, 0u);
}

TEST_F(LayerContext, TrianglesWaitWhileNothingSeesThem) {
    triangle(0);
    glTranslatef(0.5f, 0, 0);  // baked into the vertices: the batch goes on
    triangle(0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR);  // the value it has
    EXPECT_EQ(fixedgl_counts().draw_calls, 0u);
    fixedgl_flush();
    EXPECT_EQ(fixedgl_counts().draw_calls, 1u);
    EXPECT_EQ(fixedgl_counts().vertices, 6u);
}

TEST_F(LayerContext, ATextureChangeDrawsThePendingTrianglesFirst) {
    triangle(0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    EXPECT_EQ(fixedgl_counts().draw_calls, 1u);
}

TEST_F(LayerContext, ClearingAndReadingBackDrawThePendingTrianglesFirst) {
    triangle(0);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(fixedgl_counts().draw_calls, 1u);
    triangle(0);
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(fixedgl_counts().draw_calls, 2u);
}

TEST_F(LayerContext, AListDrawComesAfterThePendingTriangles) {
    GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    triangle(0);
    glEndList();
    triangle(0.5f);
    EXPECT_EQ(fixedgl_counts().draw_calls, 0u);
    glCallList(list);
    EXPECT_EQ(fixedgl_counts().draw_calls, 2u);
    glDeleteLists(list, 1);
}

TEST_F(LayerContext, AListReplaysItsCallsWithTheirArguments) {
    const GLfloat fog[4] = {0.25f, 0.5f, 0.75f, 1};
    const GLfloat m[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1};
    GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glLoadMatrixf(m);
    glColor3f(0.125f, 0.25f, 0.5f);
    glFogfv(GL_FOG_COLOR, fog);
    glViewport(1, 2, 30, 40);
    glEndList();
    GLfloat color[4], fog_now[4], matrix[16];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_EQ(color[0], 1.0f) << "GL_COMPILE ran a call";
    glCallList(list);
    glDeleteLists(list, 1);
    glGetFloatv(GL_CURRENT_COLOR, color);
    glGetFloatv(GL_FOG_COLOR, fog_now);
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int k = 0; k < 4; k++) EXPECT_EQ(fog_now[k], fog[k]);
    for (int k = 0; k < 16; k++) EXPECT_EQ(matrix[k], m[k]);
    EXPECT_EQ(color[2], 0.5f);
    EXPECT_EQ(color[3], 1.0f);
    EXPECT_EQ(viewport[3], 40);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// The place a row gives: most calls are refused between glBegin and glEnd,
// the current attributes are not.
TEST_F(LayerContext, InsideAPrimitiveOnlyTheCallsGlAllowsThereRun) {
    glBegin(GL_TRIANGLES);
    glEnable(GL_FOG);
    glColor4f(0.5f, 0.5f, 0.5f, 1);
    glEnd();
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    EXPECT_EQ(glIsEnabled(GL_FOG), GL_FALSE);
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_EQ(color[0], 0.5f);
}

// What a row's list column says: a call GL keeps out of lists runs at once
// while one is compiled, and is not run again by the list.
TEST_F(LayerContext, CallsKeptOutOfListsRunWhileOneIsCompiled) {
    GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);
    glEndList();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    glCallList(list);
    glDeleteLists(list, 1);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
}

}  // namespace
