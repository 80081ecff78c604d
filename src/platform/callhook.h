// Seams: std::function members through which a window reaches windows of
// other libraries; the program's main fills them, and an empty one does
// nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// Runs a seam when it is filled; an empty one gives the result type's value
// (nothing, false, an empty optional).
template <class F, class... A>
auto callHook(const F& f, A&&... args)
{
    using R = decltype(f(std::forward<A>(args)...));
    if (!f)
        return R();
    return f(std::forward<A>(args)...);
}

// Each seam of a seams struct by name, and whether it is filled.
using HooksFilled = std::vector<std::pair<const char*, bool>>;

// A seams struct holds std::function members only, and they all have one
// size: the listing of a struct's members checks the struct's size against
// the count it lists, so that a member added later must join the list.
template <class Seams>
constexpr bool HookCountIs(std::size_t count)
{
    return sizeof(Seams) == count * sizeof(std::function<void()>);
}
