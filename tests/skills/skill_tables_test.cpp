/*
 * Checks the fixed skill tables against literal expectations: each category row of categoryOrder
 * must hold its packages' skills in the written order, every literal in every table must carry
 * exactly one blank on each side, and a package number outside 1 to packageCount must give an
 * empty package. The package test joins a package's entries with packageText and compares the
 * joined text, so a change in order, spelling or spacing of any literal shows up as a mismatch for
 * that package.
 */
#include "skills/category_order.h"
#include "skills/force_skills.h"
#include "skills/further_skills.h"
#include "skills/medicine_skills.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace korvessa {
namespace {

// A package's literals run together, so " Con  Forgery " is " Con " then " Forgery ".
std::string packageText(SkillPackage package) {
    std::string text;
    for (const SkillEntry& entry : package) {
        text += entry.literal;
    }
    return text;
}

TEST(SkillTables, PackagesHoldTheirSkillsInOrder) {
    struct Case {
        SkillCategory category;
        // One expected text per package number, with package n at index n − 1.
        std::array<std::string_view, packageCount> packages;
    };
    const Case cases[] {
        {SkillCategory::HeavyWeapons,
         {" Grenade  Demolition ", " Missile weapons  Intimidation ",
          " Blaster artillery  Flamethrower  Vehicle blasters  Walker operation ",
          " Intimidation  Grenade  Command "}},
        {SkillCategory::Combat,
         {" Melee combat  Melee parry ", " Blaster  Dodge ",
          " Brawling  Brawling parry  Blaster  Dodge ", " Blaster  Dodge "}},
        {SkillCategory::Underworld,
         {" Con  Forgery  Hide ", " Pick pocket  Sneak  Streetwise  Climbing/Jumping ",
          " Investegation  Persuasion  Con ", " Sneak  Security  Climbing/Jumping "}},
        {SkillCategory::Starship,
         {" Space transports  Astrogation  Sensors ",
          " Starfighter piloting  Starship gunnery  Starship shields ",
          " Astrogation  Starfighter piloting  Starship shields  Starship gunnery ",
          " Astrogation  Starfighter piloting  Starship gunnery  Space transports  Planetary "
          "systems "}},
        {SkillCategory::Repair,
         {" Armor repair  Blaster repair  Starship weapon repair ",
          " Droid repair  Droid programming  Computer programming repair ",
          " Capital starship repair  Space transports repair  Starfighter repair ",
          " Droid repair  Ground vehicle repair  Repulsorlift repair "}},
        {SkillCategory::Knowledge,
         {" Bargain  Buisiness  Value ", " Bargain  Alien species  Cultures  Languages ",
          " Alien species  Bargain  Languages  Value ", " Cultures  Bargain  Value "}},
        {SkillCategory::Wilderness,
         {" Beast riding  Melee combat  Melee parry  Survival  Thrown weapons ",
          " Beast riding  Bows  Search: tracking  Brawling  Brawling parry  Survival ",
          " Climbing/Jumping  Search: tracking  Survival  Bows ",
          " Melee combat  Melee parry  Survival "}},
    };
    for (const auto& [category, packages] : cases) {
        SCOPED_TRACE(static_cast<int>(category));
        // categoryOrder is indexed by the category's integer value; the ASSERT stops the case at
        // once if a row sits at the wrong index, since every package comparison after it would
        // then be against the wrong row.
        const auto& row = categoryOrder[static_cast<std::size_t>(category)];
        ASSERT_EQ(row.category, category);
        for (int number = 1; number <= packageCount; ++number) {
            EXPECT_EQ(packageText(packageSkills(row.packages, number)),
                      packages[static_cast<std::size_t>(number - 1)])
                << "package " << number;
        }
    }
}

TEST(SkillTables, EveryLiteralHasOneBlankOnEachSide) {
    // blankFramed accepts a text only with exactly one leading and one trailing blank around
    // something else; two blanks on either side, or blanks alone, fail.
    EXPECT_TRUE(blankFramed(" Con "));
    EXPECT_TRUE(blankFramed(" Search: tracking "));
    EXPECT_FALSE(blankFramed("Con "));
    EXPECT_FALSE(blankFramed(" Con"));
    EXPECT_FALSE(blankFramed("  Con "));
    EXPECT_FALSE(blankFramed(" Con  "));
    EXPECT_FALSE(blankFramed("  "));

    // Gathers every literal the tables hold: first aid, the packages of all category rows, then
    // the Force, medicine and further skills.
    std::vector<std::string_view> literals {medicineFirstAid.literal};
    for (const CategoryRow& row : categoryOrder) {
        for (const SkillEntry& entry : row.packages) {
            literals.push_back(entry.literal);
        }
    }
    for (const auto& skill : forceSkills) {
        literals.push_back(skill.literal);
    }
    for (const auto& skill : medicineSkills) {
        literals.push_back(skill.literal);
    }
    for (const auto& skill : furtherSkills) {
        literals.push_back(skill.literal);
    }
    // The 93 is the sum of the package entries listed in PackagesHoldTheirSkillsInOrder: 11 heavy
    // weapons, 10 combat, 13 underworld, 15 starship, 12 repair, 14 knowledge and 18 wilderness,
    // so an added or lost entry in any row changes the count.
    EXPECT_EQ(literals.size(), 1U + 93U + 7U + 5U + 10U);
    for (const auto literal : literals) {
        EXPECT_TRUE(blankFramed(literal)) << '"' << literal << '"';
    }
}

TEST(SkillTables, PackageSkillsOfAMissingNumberIsEmpty) {
    // Package numbers run from 1, so 0 and 5 lie just outside the four packages and must yield no
    // entries at all.
    EXPECT_TRUE(packageSkills(combatPackages, 0).empty());
    EXPECT_TRUE(packageSkills(combatPackages, 5).empty());
    // The combat table cut to its first eight entries must not pass as a complete set of packages.
    EXPECT_FALSE(wellFormedPackages(std::span(combatPackages).first(8)));
}

} // namespace
} // namespace korvessa
