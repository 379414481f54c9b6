/*
 * Checks that a scene draws its entries in the order they were added, duplicates included. Each
 * test drawable appends its letter to a shared string, so after drawAll() that string spells the
 * drawing order.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ui/Drawable.h"
#include "ui/Scene.h"

namespace {

std::string drawn;

class Named : public Drawable {
public:
    explicit Named(char name_) : name(name_) {}
    void draw() override { drawn += name; }
    char name;
};

struct SceneCase {
    std::string added;    // the Drawables added, in order, by name
    std::string expected; // what one drawAll draws
};
class SceneDraws : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneDraws, EveryEntryOnceInTheOrderAdded)
{
    auto [added, expected] = GetParam();
    // Declared before the scene, which is handed their addresses, so they outlive it.
    Named a('a'), b('b'), c('c');
    Scene scene;
    for (char name : added)
        scene.add(name == 'a' ? &a : name == 'b' ? &b
                                                 : &c);
    drawn.clear();
    scene.drawAll();
    EXPECT_EQ(drawn, expected);
    // The second pass must match the first, which shows that drawing does not use up or reorder
    // the entries.
    drawn.clear();
    scene.drawAll();
    EXPECT_EQ(drawn, expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SceneDraws, ::testing::Values(
    SceneCase{"", ""}, SceneCase{"a", "a"}, SceneCase{"ab", "ab"}, SceneCase{"ba", "ba"},
    SceneCase{"aa", "aa"}, SceneCase{"bab", "bab"}, SceneCase{"abc", "abc"}));
// clang-format on

TEST(Scene, KeepsEntriesAsGivenIncludingDuplicates)
{
    Named a('a'), b('b');
    Scene scene;
    scene.add(&a);
    scene.add(&b);
    scene.add(&a);
    std::vector<Drawable *> expected{&a, &b, &a};
    EXPECT_EQ(scene.entries(), expected);
}

} // namespace
