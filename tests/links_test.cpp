// The link tables of the lower floors: once links_install has run, no entry is left empty (an
// empty entry silently skips its step).
#include "app/links.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "boss/boss_control.h"
#include "field/field.h"
#include "menu/menu.h"
#include "records/score_links.h"

namespace {

using any_fn = void (*)();

// The positions of the null entries of a table of function pointers.
template <class T>
std::vector<size_t> empty_entries(const T& table) {
    static_assert(sizeof(T) % sizeof(any_fn) == 0, "a link table holds function pointers only");
    std::vector<size_t> out;
    for (size_t k = 0; k < sizeof(T) / sizeof(any_fn); k++) {
        any_fn f;
        std::memcpy(&f, reinterpret_cast<const char*>(&table) + k * sizeof f, sizeof f);
        if (!f) out.push_back(k);
    }
    return out;
}

TEST(LinksTest, InstallFillsEveryEntryOfEveryTable) {
    const field_links_t field_kept = field_links;
    const boss_links_t boss_kept = boss_links;
    const score_links_t score_kept = score_links;
    const menu_links_t menu_kept = menu_links;
    field_links = {};
    boss_links = {};
    score_links = {};
    menu_links = {};
    links_install();
    const std::vector<size_t> none;
    EXPECT_EQ(empty_entries(field_links), none) << "field_links entries (in declaration order)";
    EXPECT_EQ(empty_entries(boss_links), none) << "boss_links";
    EXPECT_EQ(empty_entries(score_links), none) << "score_links";
    EXPECT_EQ(empty_entries(menu_links), none) << "menu_links";
    field_links = field_kept;  // the other suites run with the tables they set up themselves
    boss_links = boss_kept;
    score_links = score_kept;
    menu_links = menu_kept;
}

}  // namespace
