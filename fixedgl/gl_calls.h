// Every GL and GLU entry point the layer provides, one row each:
//   FIXEDGL_CALL(result, name, (parameters), (c, arguments), place, lists, values)
// Included with FIXEDGL_CALL defined to make, from this one list, the
// prefixed declarations, the entry points, the kinds of a display list's
// operations and their replay (fixedgl/CMakeLists.txt makes the prefixed
// #defines from it too).
//
// An entry point finds the current context as `place` says (OUTSIDE: GL
// refuses the call between glBegin and glEnd; ANYWHERE: it does not), and
// runs the work function do_<name>(c, arguments). `lists` says what a
// display list being compiled does with the call:
//   RECORDED  records it, and replay runs do_<name> again with the same
//             arguments; `values` floats are copied from its pointer argument
//   EXECUTED  runs it at once, recording nothing (GL keeps it out of lists)
//   GEOMETRY  runs it at once; do_<name> adds to the list's geometry
//   OWN       its entry point is written by hand: it hands the call on to
//             another row's entry point (and is recorded as that one), or
//             needs no context
// Rows with no parameters take "()"; `c` names the context in the arguments.

// Immediate mode.
FIXEDGL_CALL(void, glBegin, (GLenum mode), (c, mode), OUTSIDE, GEOMETRY, 0)
FIXEDGL_CALL(void, glEnd, (), (c), ANYWHERE, GEOMETRY, 0)
FIXEDGL_CALL(void, glVertex2f, (GLfloat x, GLfloat y), (c, x, y), ANYWHERE, OWN, 0)
FIXEDGL_CALL(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (c, x, y, z), ANYWHERE, GEOMETRY, 0)
FIXEDGL_CALL(void, glVertex3fv, (const GLfloat* v), (c, v), ANYWHERE, OWN, 0)
FIXEDGL_CALL(void, glNormal3f, (GLfloat nx, GLfloat ny, GLfloat nz), (c, nx, ny, nz), ANYWHERE, RECORDED, 0)
FIXEDGL_CALL(void, glNormal3fv, (const GLfloat* v), (c, v), ANYWHERE, OWN, 0)
FIXEDGL_CALL(void, glColor3f, (GLfloat red, GLfloat green, GLfloat blue), (c, red, green, blue), ANYWHERE, OWN, 0)
FIXEDGL_CALL(void, glColor3fv, (const GLfloat* v), (c, v), ANYWHERE, OWN, 0)
FIXEDGL_CALL(void, glColor4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (c, red, green, blue, alpha),
             ANYWHERE, RECORDED, 0)
FIXEDGL_CALL(void, glColor4fv, (const GLfloat* v), (c, v), ANYWHERE, OWN, 0)
FIXEDGL_CALL(void, glTexCoord2f, (GLfloat s, GLfloat t), (c, s, t), ANYWHERE, RECORDED, 0)
FIXEDGL_CALL(void, glTexCoord2fv, (const GLfloat* v), (c, v), ANYWHERE, OWN, 0)

// Matrices.
FIXEDGL_CALL(void, glMatrixMode, (GLenum mode), (c, mode), OUTSIDE, RECORDED, 0)
FIXEDGL_CALL(void, glLoadIdentity, (), (c), OUTSIDE, RECORDED, 0)
FIXEDGL_CALL(void, glLoadMatrixf, (const GLfloat* m), (c, m), OUTSIDE, RECORDED, 16)
FIXEDGL_CALL(void, glMultMatrixf, (const GLfloat* m), (c, m), OUTSIDE, RECORDED, 16)
FIXEDGL_CALL(void, glPushMatrix, (), (c), OUTSIDE, RECORDED, 0)
FIXEDGL_CALL(void, glPopMatrix, (), (c), OUTSIDE, RECORDED, 0)
FIXEDGL_CALL(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (c, x, y, z), OUTSIDE, RECORDED, 0)
FIXEDGL_CALL(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (c, angle, x, y, z), OUTSIDE,
             RECORDED, 0)
FIXEDGL_CALL(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (c, x, y, z), OUTSIDE, RECORDED, 0)

// Switches and fixed state.
FIXEDGL_CALL(void, glEnable, (GLenum cap), (c, cap), OUTSIDE, RECORDED, 0)
FIXEDGL_CALL(void, glDisable, (GLenum cap), (c, cap), OUTSIDE, RECORDED, 0)
FIXEDGL_CALL(GLboolean, glIsEnabled, (GLenum cap), (c, cap), OUTSIDE, EXECUTED, 0)
FIXEDGL_CALL(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (c, sfactor, dfactor), OUTSIDE, RECORDED, 0)
FIXEDGL_CALL(void, glDepthFunc, (GLenum func), (c, func), OUTSIDE, RECORDED, 0)
FIXEDGL_CALL(void, glDepthMask, (GLboolean flag), (c, flag), OUTSIDE, RECORDED, 0)
FIXEDGL_CALL(void, glShadeModel, (GLenum mode), (c, mode), OUTSIDE, RECORDED, 0)
FIXEDGL_CALL(void, glHint, (GLenum target, GLenum mode), (c, target, mode), OUTSIDE, RECORDED, 0)
FIXEDGL_CALL(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (c, x, y, width, height), OUTSIDE,
             RECORDED, 0)
FIXEDGL_CALL(void, glClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha),
             (c, red, green, blue, alpha), OUTSIDE, RECORDED, 0)
FIXEDGL_CALL(void, glClear, (GLbitfield mask), (c, mask), OUTSIDE, RECORDED, 0)

// Lighting and fog.
FIXEDGL_CALL(void, glLightfv, (GLenum light, GLenum pname, const GLfloat* params), (c, light, pname, params), OUTSIDE,
             RECORDED, light_values(pname))
FIXEDGL_CALL(void, glLightModelfv, (GLenum pname, const GLfloat* params), (c, pname, params), OUTSIDE, RECORDED,
             light_values(pname))
FIXEDGL_CALL(void, glMaterialfv, (GLenum face, GLenum pname, const GLfloat* params), (c, face, pname, params),
             ANYWHERE, RECORDED, light_values(pname))
FIXEDGL_CALL(void, glMaterialf, (GLenum face, GLenum pname, GLfloat param), (c, face, pname, param), ANYWHERE, OWN, 0)
FIXEDGL_CALL(void, glMateriali, (GLenum face, GLenum pname, GLint param), (c, face, pname, param), ANYWHERE, OWN, 0)
FIXEDGL_CALL(void, glFogf, (GLenum pname, GLfloat param), (c, pname, param), OUTSIDE, OWN, 0)
FIXEDGL_CALL(void, glFogfv, (GLenum pname, const GLfloat* params), (c, pname, params), OUTSIDE, RECORDED,
             fog_values(pname))
FIXEDGL_CALL(void, glFogi, (GLenum pname, GLint param), (c, pname, param), OUTSIDE, OWN, 0)

// Textures.
FIXEDGL_CALL(void, glGenTextures, (GLsizei n, GLuint* textures), (c, n, textures), OUTSIDE, EXECUTED, 0)
FIXEDGL_CALL(void, glBindTexture, (GLenum target, GLuint texture), (c, target, texture), OUTSIDE, RECORDED, 0)
FIXEDGL_CALL(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (c, target, pname, param), OUTSIDE,
             RECORDED, 0)
FIXEDGL_CALL(void, glTexParameterf, (GLenum target, GLenum pname, GLfloat param), (c, target, pname, param), OUTSIDE,
             OWN, 0)
FIXEDGL_CALL(void, glPixelStorei, (GLenum pname, GLint param), (c, pname, param), OUTSIDE, EXECUTED, 0)

// Display lists.
FIXEDGL_CALL(GLuint, glGenLists, (GLsizei range), (c, range), OUTSIDE, EXECUTED, 0)
FIXEDGL_CALL(void, glNewList, (GLuint list, GLenum mode), (c, list, mode), OUTSIDE, EXECUTED, 0)
FIXEDGL_CALL(void, glEndList, (), (c), OUTSIDE, EXECUTED, 0)
FIXEDGL_CALL(void, glCallList, (GLuint list), (c, list), ANYWHERE, RECORDED, 0)
FIXEDGL_CALL(void, glDeleteLists, (GLuint list, GLsizei range), (c, list, range), OUTSIDE, EXECUTED, 0)

// Queries and read-back.
FIXEDGL_CALL(GLenum, glGetError, (), (c), OUTSIDE, EXECUTED, 0)
FIXEDGL_CALL(const GLubyte*, glGetString, (GLenum name), (c, name), OUTSIDE, EXECUTED, 0)
FIXEDGL_CALL(void, glGetFloatv, (GLenum pname, GLfloat* params), (c, pname, params), OUTSIDE, EXECUTED, 0)
FIXEDGL_CALL(void, glGetIntegerv, (GLenum pname, GLint* params), (c, pname, params), OUTSIDE, EXECUTED, 0)
FIXEDGL_CALL(void, glReadPixels,
             (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels),
             (c, x, y, width, height, format, type, pixels), OUTSIDE, EXECUTED, 0)
FIXEDGL_CALL(void, glFinish, (), (c), OUTSIDE, EXECUTED, 0)
FIXEDGL_CALL(void, glFlush, (), (c), OUTSIDE, EXECUTED, 0)

// GLU.
FIXEDGL_CALL(void, gluPerspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar),
             (c, fovy, aspect, zNear, zFar), OUTSIDE, OWN, 0)
FIXEDGL_CALL(GLint, gluBuild2DMipmaps,
             (GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type,
              const void* data),
             (c, target, internalFormat, width, height, format, type, data), OUTSIDE, EXECUTED, 0)
FIXEDGL_CALL(GLUquadric*, gluNewQuadric, (), (c), ANYWHERE, OWN, 0)
FIXEDGL_CALL(void, gluDeleteQuadric, (GLUquadric* quad), (c, quad), ANYWHERE, OWN, 0)
FIXEDGL_CALL(void, gluQuadricDrawStyle, (GLUquadric* quad, GLenum draw), (c, quad, draw), ANYWHERE, OWN, 0)
FIXEDGL_CALL(void, gluQuadricNormals, (GLUquadric* quad, GLenum normal), (c, quad, normal), ANYWHERE, OWN, 0)
FIXEDGL_CALL(void, gluQuadricOrientation, (GLUquadric* quad, GLenum orientation), (c, quad, orientation), ANYWHERE,
             OWN, 0)
