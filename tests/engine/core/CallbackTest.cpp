// Callbacks kept for later: empty until given a callable, copies independent of each other, and
// every stored callable destroyed exactly once, whether it lives inside or on the heap.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/Callback.h"

using engine::Callback;

namespace {

int twice(int x) { return 2 * x; }

// Counts the copies of itself alive, so a test sees leaks and double destruction.
struct Counted {
    explicit Counted(int& alive) : alive(&alive) { ++alive; }
    Counted(const Counted& other) : alive(other.alive) { ++*alive; }
    Counted(Counted&& other) noexcept : alive(other.alive) { ++*alive; }
    ~Counted() { --*alive; }
    int* alive;
};

TEST(CallbackTest, EmptyUntilGivenSomethingToCall) {
    Callback<int(int)> none;
    Callback<int(int)> fromNull = nullptr;
    int (*noFunction)(int) = nullptr;
    Callback<int(int)> fromNullPointer = noFunction;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    EXPECT_FALSE(fromNull);
    EXPECT_FALSE(fromNullPointer);

    Callback<int(int)> function = twice;
    ASSERT_TRUE(function);
    EXPECT_EQ(function(21), 42);
    function = nullptr;
    EXPECT_FALSE(function);
}

TEST(CallbackTest, SmallAndLargeCallablesKeepTheirStateAndCopiesAreIndependent) {
    struct Case {
        const char* name;
        Callback<int()> counter;
    };
    std::array<char, 64> big{};
    big[63] = 5;
    Case cases[] = {
        {"small", [n = 0]() mutable { return ++n; }},
        {"large", [n = 0, big]() mutable { return n += big[63]; }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int step = c.counter();
        Callback<int()> copy = c.counter;
        EXPECT_EQ(copy(), 2 * step);
        EXPECT_EQ(copy(), 3 * step);
        EXPECT_EQ(c.counter(), 2 * step);  // the copy counted on its own
        Callback<int()> moved = std::move(c.counter);
        EXPECT_FALSE(c.counter);
        EXPECT_EQ(moved(), 3 * step);
    }
}

TEST(CallbackTest, EveryStoredCallableIsDestroyedOnce) {
    int alive = 0;
    {
        Counted small(alive);
        std::array<char, 64> padding{};
        Callback<void()> inside = [small] { (void)small; };
        Callback<void()> onHeap = [small, padding] { (void)padding; };
        Callback<void()> copies[] = {inside, onHeap};
        Callback<void()> moved = std::move(copies[1]);
        inside = onHeap;  // the old one goes
        Callback<void()>& same = onHeap;
        onHeap = same;  // assigning itself keeps it
        moved = nullptr;
        copies[0] = std::move(inside);
        EXPECT_GT(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(CallbackTest, ArgumentsAndResultsPassThrough) {
    auto owned = std::make_unique<int>(7);
    Callback<std::string(const std::string&, std::unique_ptr<int>)> join =
        [](const std::string& text, std::unique_ptr<int> number) { return text + std::to_string(*number); };
    EXPECT_EQ(join("row ", std::move(owned)), "row 7");

    std::string heard;
    Callback<void(const std::string&)> listen = [&](const std::string& text) { heard += text; };
    const Callback<void(const std::string&)>& asConst = listen;
    asConst("boarding");
    EXPECT_EQ(heard, "boarding");
}

}  // namespace
