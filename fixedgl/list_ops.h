// A call's arguments into a recorded operation and back: each argument
// takes the word of its position, a pointer argument its `values`.
#ifndef QO_FIXEDGL_LIST_OPS_H
#define QO_FIXEDGL_LIST_OPS_H

#include <string.h>

#include <type_traits>
#include <utility>

#include "fixedgl/context.h"
#include "fixedgl/lists.h"

template <typename T>
void put_argument(ListOp& op, int word, int values, T argument) {
    if constexpr (std::is_pointer<T>::value)
        memcpy(op.values, argument, (size_t)values * sizeof(float));
    else if constexpr (std::is_floating_point<T>::value)
        op.words[word].f = argument;
    else
        op.words[word].u = (uint32_t)argument;
}

template <typename T>
T get_argument(const ListOp& op, int word) {
    if constexpr (std::is_pointer<T>::value)
        return op.values;
    else if constexpr (std::is_floating_point<T>::value)
        return op.words[word].f;
    else
        return (T)op.words[word].u;
}

// The operation of a call, made of the arguments its work function takes
// after the context; `values` floats are read through its pointer argument.
template <typename... Arguments>
ListOp list_op(ListOpKind kind, [[maybe_unused]] int values, FixedglContext&, Arguments... arguments) {
    static_assert(sizeof...(Arguments) <= 4, "a recorded call has at most four arguments");
    ListOp op;
    memset(&op, 0, sizeof op);
    op.kind = kind;
    int word = 0;
    (put_argument(op, word++, values, arguments), ...);
    return op;
}

template <typename... Parameters, size_t... Words>
void replay_with(FixedglContext& c, const ListOp& op, void (*work)(FixedglContext&, Parameters...),
                 std::index_sequence<Words...>) {
    work(c, get_argument<Parameters>(op, (int)Words)...);
}

// Runs a recorded operation's work function again with its arguments.
template <typename... Parameters>
void replay(FixedglContext& c, const ListOp& op, void (*work)(FixedglContext&, Parameters...)) {
    replay_with(c, op, work, std::index_sequence_for<Parameters...>());
}

#endif
