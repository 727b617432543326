/*
 * Checks that names are dealt from a shuffled list without repeats and that the undealt rest of
 * the order survives on disk. Most tests build a container of ten names, call Initialize and then
 * compare what Next returns with the indexes read back from the save file in the world's data
 * folder. A restart is imitated by carrying that file's text from one world into another. The last
 * tests go through AINamesManager, which picks a container by id and answers "TBD" when it has no
 * name to give.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/core/JsonFields.h"
#include "game/opponents/AINamesManager.h"
#include "game/opponents/StringsContainer.h"
#include "tests/game/opponents/RosterTestSupport.h"

namespace {

using roster_test::DataFile;
using roster_test::WriteText;

// The position in this list is what the save file stores: index 7 stands for "Hal" and index 2 for
// "Cy".
const std::vector<std::string> kTenNames = {"Ada", "Bo",  "Cy",  "Di",  "Ed",
                                            "Fi",  "Gus", "Hal", "Ivo", "Jo"};

// The container comes back without an order; the caller has to call Initialize, or put it into a
// manager that does, before drawing. Tests that use two containers in one world need different
// file names, or one would overwrite the other's order.
StringsContainer TenNames(const std::string& file = "names_test.dat") {
    StringsContainer container;
    container.id = "story";
    container.strings = std::make_shared<const StringsList>(StringsList{kTenNames});
    container.saveFile = file;
    return container;
}

// A missing file or text that does not parse gives an empty order, so a test expecting a full
// permutation fails there instead of crashing.
std::vector<int32_t> SavedOrder(const engine::testing::World& world,
                                const std::string& file = "names_test.dat") {
    const auto text = DataFile(world, file);
    if (!text) return {};
    auto root = JsonFields::ParseObject(*text);
    std::vector<int32_t> order;
    if (root) JsonFields::Read(*root, "indexesList", order);
    return order;
}

// Takes the order by value because it sorts it: a permutation of 0 to count - 1 becomes 0, 1, 2
// and so on. The size is compared before the element is read, so a short order returns false
// without an access past its end.
bool IsPermutation(std::vector<int32_t> order, int count) {
    std::sort(order.begin(), order.end());
    for (int i = 0; i < count; ++i)
        if (static_cast<int>(order.size()) != count || order[static_cast<size_t>(i)] != i)
            return false;
    return true;
}

// Ten names: each once in ten draws, the remaining order on disk after every draw and picked
// up by the next run, and only then a reshuffle.
TEST(StringsContainerTest, EachNameOnceBeforeAReshuffleAndTheOrderSurvivesARestart) {
    // Both live outside the two worlds: the file text is the one thing handed to the second run,
    // and the drawn names are counted across both.
    std::string carried;
    std::vector<std::string> drawn;
    {
        engine::testing::World world({.seed = 11});
        StringsContainer names = TenNames();
        names.Initialize();
        const std::vector<int32_t> first = SavedOrder(world);
        ASSERT_TRUE(IsPermutation(first, 10)) << "a new order is saved at once";
        EXPECT_EQ(first, names.randomizedIndexes);
        for (int i = 0; i < 4; ++i) {
            drawn.push_back(names.Next());
            // Draws take the saved order from its front: if it starts 3, 0, the first name is "Di"
            // and the second "Ada".
            EXPECT_EQ(drawn.back(), kTenNames[static_cast<size_t>(first[static_cast<size_t>(i)])]);
            // After draw i + 1 the file must hold what is left, so after the first draw nine
            // indexes remain and after the fourth six.
            const std::vector<int32_t> rest(first.begin() + i + 1, first.end());
            EXPECT_EQ(SavedOrder(world), rest) << "after draw " << i + 1;
        }
        carried = *DataFile(world, "names_test.dat");
        EXPECT_EQ(carried.find(' '), std::string::npos) << "written compact: " << carried;
    }
    {
        engine::testing::World world({.seed = 99});  // another run draws differently
        // The file has to be in place before Initialize, which otherwise makes and saves a new
        // order.
        WriteText(world.dataDir() / "names_test.dat", carried);
        StringsContainer names = TenNames();
        names.Initialize();
        for (int i = 0; i < 6; ++i) drawn.push_back(names.Next());
        // Four names from the first run and six from this one make ten different names only if the
        // second run continued the saved order.
        EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 10u);
        const std::vector<int32_t> reshuffled = SavedOrder(world);
        EXPECT_TRUE(IsPermutation(reshuffled, 10)) << "the tenth draw saves a full new order";
        // The order saved at the tenth draw is also the one in memory: the eleventh name is its
        // first entry.
        EXPECT_EQ(names.Next(), kTenNames[static_cast<size_t>(reshuffled[0])]);
    }
}

// The forward swap with j drawn from [i, count - 1] reaches every order of three; a draw from
// [i + 1, ...] or one that never takes the last position would miss some.
TEST(StringsContainerTest, ShufflesReachEveryOrder) {
    engine::testing::World world;
    StringsContainer three;
    three.strings = std::make_shared<const StringsList>(StringsList{{"a", "b", "c"}});
    std::map<std::vector<int32_t>, int> seen;
    // With six orders and 600 shuffles, each is expected about 100 times. The limit of 60 below
    // leaves room for chance but catches an order that is strongly disfavoured.
    for (int i = 0; i < 600; ++i) ++seen[three.GetSortedNamesIndexes()];
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [order, n] : seen) EXPECT_GT(n, 60);
}

struct BadOrderCase {
    const char* name;
    const char* text;
};

class StringsContainerBadFileTest : public testing::TestWithParam<BadOrderCase> {};

// The unusable text must survive unchanged under the added ".bad" ending, while the original name
// already holds the new order, the same one as in memory. Drawing then works as after a first
// start.
TEST_P(StringsContainerBadFileTest, IsKeptAsideAndReplacedByANewOrder) {
    engine::testing::World world;
    WriteText(world.dataDir() / "names_test.dat", GetParam().text);
    StringsContainer names = TenNames();
    names.Initialize();
    EXPECT_TRUE(IsPermutation(names.randomizedIndexes, 10));
    EXPECT_EQ(SavedOrder(world), names.randomizedIndexes);
    EXPECT_EQ(DataFile(world, "names_test.dat.bad"), GetParam().text);
    EXPECT_NE(names.Next(), StringsContainer::kNoName);
}

// With ten names the highest valid index is 9, so the 10 makes the whole list unusable although
// the 3 is fine. An empty list is refused too, as it leaves nothing to draw. The lambda turns each
// case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Files, StringsContainerBadFileTest,
                         testing::Values(BadOrderCase{"NotJson", "{indexesList"},
                                         BadOrderCase{"NoList", R"({"order":[1,2]})"},
                                         BadOrderCase{"OutOfRange", R"({"indexesList":[3,10]})"},
                                         BadOrderCase{"Repeated", R"({"indexesList":[3,3]})"},
                                         BadOrderCase{"Empty", R"({"indexesList":[]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Extra spaces and line breaks do not matter, and two of ten indexes are a valid rest of a round.
// Drawing both empties it, so the second draw already saves a full new order.
TEST(StringsContainerTest, ASavedPartialOrderIsReadAsItIs) {
    engine::testing::World world;
    WriteText(world.dataDir() / "names_test.dat", "{ \"indexesList\" : [ 7,\n 2 ] }");
    StringsContainer names = TenNames();
    names.Initialize();
    EXPECT_EQ(names.Next(), "Hal");
    EXPECT_EQ(names.Next(), "Cy");
    EXPECT_TRUE(IsPermutation(SavedOrder(world), 10));
}

TEST(AINamesManagerTest, UnknownIdsAndContainersWithoutNamesGiveTBDAndTouchNoFile) {
    engine::testing::World world;
    engine::GameObject& go = engine::GameObject::Create("names");
    // Kept inactive while the containers are added, so that waking the object finds them in place
    // to initialise.
    go.SetActive(false);
    auto& manager = go.AddComponent<AINamesManager>();
    manager.namesContainers.push_back(TenNames("story.dat"));
    StringsContainer empty;
    empty.id = "rivalry";
    empty.saveFile = "rivalry.dat";
    manager.namesContainers.push_back(empty);
    go.SetActive(true);  // initialises every container

    EXPECT_TRUE(DataFile(world, "story.dat"));
    EXPECT_EQ(manager.Next("Story"), "TBD");  // ids are case-sensitive
    EXPECT_EQ(manager.Next("rivalry"), "TBD");
    EXPECT_FALSE(DataFile(world, "rivalry.dat"));
    const std::string name = manager.Next("story");
    EXPECT_NE(std::find(kTenNames.begin(), kTenNames.end(), name), kTenNames.end());
}

// The shipped lists: both ids configured by default, enough names, none repeated.
TEST(AINamesManagerTest, TheGameDealsFromItsStoryAndRivalryLists) {
    engine::testing::World world;
    engine::GameObject& go = engine::GameObject::Create("names");
    auto& manager = go.AddComponent<AINamesManager>();
    ASSERT_EQ(manager.namesContainers.size(), 2u);
    for (const StringsContainer& container : manager.namesContainers) {
        SCOPED_TRACE(container.id);
        ASSERT_GE(container.NamesCount(), 20);
        const auto& list = container.strings->strings;
        EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size());
        EXPECT_TRUE(DataFile(world, container.saveFile));
    }
    std::set<std::string> story;
    // The list has at least 20 different names, so twenty draws in its first round cannot repeat
    // one.
    for (int i = 0; i < 20; ++i) story.insert(manager.Next("story"));
    EXPECT_EQ(story.size(), 20u);
    EXPECT_EQ(story.count("TBD"), 0u);
}

}  // namespace
