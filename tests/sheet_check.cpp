#include "tests/sheet_check.h"

#include "engine/character_generator.h"
#include "equipment/gear_rule_table.h"
#include "names/syllables.h"
#include "species/ability_table.h"
#include "tests/sheet_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace korvessa::test {
namespace {

// The attributes in the order of the attribute line.
enum AttributeIndex : std::size_t { Dex, Kno, Mec, Per, Str, Tec };

// The skill categories in the order in which their skills stand on the skills line.
enum CategoryIndex : std::size_t {
    HeavyWeaponsSkills,
    CombatSkills,
    UnderworldSkills,
    StarshipSkills,
    RepairSkills,
    KnowledgeSkills,
    WildernessSkills,
    ForceSkills,
    MedicineSkills,
};
constexpr unsigned in(std::size_t category) {
    return 1U << category;
}

// A species as the rules know it: its starting pips per attribute, its move on land and in
// water (0 for a species that does not swim), and whether it has a special-abilities line.
struct SpeciesRules {
    std::string_view name;
    std::array<int, 6> basePips;
    int move;
    int swimming = 0;
    bool hasAbilities = true;
};

// In the order of the random species draw, 1 to 18.
// clang-format off
constexpr SpeciesRules speciesRules[] {
    {.name = "Rodian",       .basePips = {9, 5, 5, 6, 8, 3},  .move = 10, .hasAbilities = false},
    {.name = "Gamorian",     .basePips = {6, 3, 3, 6, 12, 3}, .move = 7,  .hasAbilities = false},
    {.name = "Ithorian",     .basePips = {6, 8, 4, 7, 6, 5},  .move = 10, .hasAbilities = false},
    {.name = "Mon Calamari", .basePips = {6, 6, 7, 4, 6, 7},  .move = 9},
    {.name = "Sullustan",    .basePips = {6, 4, 9, 6, 6, 5},  .move = 10},
    {.name = "Twi\u00b4lek", .basePips = {6, 6, 5, 7, 6, 3},  .move = 10},
    {.name = "Wookiee",      .basePips = {6, 3, 6, 3, 13, 5}, .move = 11},
    {.name = "Aqualish",     .basePips = {6, 5, 6, 6, 8, 5},  .move = 9,  .swimming = 5},
    {.name = "Barabel",      .basePips = {6, 4, 5, 7, 10, 4}, .move = 11},
    {.name = "Duros",        .basePips = {6, 5, 9, 5, 5, 6},  .move = 10, .hasAbilities = false},
    {.name = "Verpine",      .basePips = {5, 5, 6, 5, 5, 10}, .move = 10},
    {.name = "Devaronian",   .basePips = {6, 6, 5, 8, 6, 5},  .move = 8,  .hasAbilities = false},
    {.name = "Bith",         .basePips = {4, 7, 7, 7, 4, 7},  .move = 5},
    {.name = "Givin",        .basePips = {3, 6, 9, 3, 5, 10}, .move = 8},
    {.name = "Gran",         .basePips = {7, 4, 5, 9, 7, 4},  .move = 10},
    {.name = "Quarren",      .basePips = {8, 3, 9, 3, 4, 9},  .move = 9,  .swimming = 10},
    {.name = "Weequay",      .basePips = {6, 4, 6, 5, 10, 5}, .move = 10},
    {.name = "Human",        .basePips = {6, 6, 6, 6, 6, 6},  .move = 10, .hasAbilities = false},
};
// clang-format on
static_assert(std::size(speciesRules) == 18);

// A character type as the rules know it: its weight in each skill category (0: it lacks the
// category), the attribute its training raises at levels 3, 4, 5 and 6, and whether it lives
// off the land, owning no credits.
struct TypeRules {
    std::string_view name;
    std::array<int, 9> weight;
    std::array<AttributeIndex, 4> bonus;
    bool livesOffTheLand = false;
};

// In the order of the random type draw, 1 to 13.
// clang-format off
constexpr TypeRules typeRules[] {
    {.name = "bountyhunter/outlaw", .weight = {2, 3, 1, 0, 0, 0, 0, 0, 0}, .bonus = {Dex, Str, Per, Mec}},
    {.name = "forceuser",           .weight = {0, 1, 0, 0, 0, 0, 0, 4, 0}, .bonus = {Dex, Kno, Per, Mec}},
    {.name = "mechanic",            .weight = {0, 1, 0, 0, 3, 2, 0, 0, 0}, .bonus = {Tec, Mec, Dex, Kno}},
    {.name = "merchant",            .weight = {0, 1, 1, 0, 0, 4, 0, 0, 0}, .bonus = {Per, Kno, Mec, Dex}},
    {.name = "pilot",               .weight = {0, 1, 0, 3, 2, 0, 0, 0, 0}, .bonus = {Mec, Tec, Dex, Per}},
    {.name = "scout",               .weight = {0, 3, 0, 0, 0, 0, 3, 0, 0}, .bonus = {Per, Dex, Str, Mec}},
    {.name = "smuggler/pirate",     .weight = {0, 2, 2, 2, 0, 0, 0, 0, 0}, .bonus = {Mec, Per, Dex, Tec}},
    {.name = "soldier",             .weight = {3, 2, 1, 0, 0, 0, 0, 0, 0}, .bonus = {Dex, Str, Per, Mec}},
    {.name = "thief/agent",         .weight = {0, 1, 4, 0, 0, 1, 0, 0, 0}, .bonus = {Dex, Per, Tec, Mec}},
    {.name = "gambler",             .weight = {0, 1, 3, 0, 0, 2, 0, 0, 0}, .bonus = {Per, Kno, Dex, Mec}},
    {.name = "doctor",              .weight = {0, 0, 0, 0, 0, 2, 0, 0, 4}, .bonus = {Tec, Kno, Per, Dex}},
    {.name = "shaman",              .weight = {0, 0, 0, 0, 0, 0, 3, 3, 0}, .bonus = {Dex, Str, Per, Kno}, .livesOffTheLand = true},
    {.name = "savage",              .weight = {0, 0, 0, 0, 0, 0, 4, 0, 0}, .bonus = {Dex, Str, Per, Kno}, .livesOffTheLand = true},
};
// clang-format on
static_assert(std::size(typeRules) == 13);

// A skill of the packages or of the further-skill roll: the attribute it is rated from and the
// categories whose packages hold it, or the roll that gives it as the further skill.
struct SkillRule {
    std::string_view name;
    AttributeIndex attribute;
    unsigned categories = 0;
    int furtherRoll = 0;
};

// clang-format off
constexpr SkillRule skillRules[] {
    {.name = "Grenade",                     .attribute = Dex, .categories = in(HeavyWeaponsSkills)},
    {.name = "Demolition",                  .attribute = Dex, .categories = in(HeavyWeaponsSkills)},
    {.name = "Missile weapons",             .attribute = Dex, .categories = in(HeavyWeaponsSkills)},
    {.name = "Intimidation",                .attribute = Kno, .categories = in(HeavyWeaponsSkills)},
    {.name = "Blaster artillery",           .attribute = Dex, .categories = in(HeavyWeaponsSkills)},
    {.name = "Flamethrower",                .attribute = Dex, .categories = in(HeavyWeaponsSkills)},
    {.name = "Vehicle blasters",            .attribute = Dex, .categories = in(HeavyWeaponsSkills)},
    {.name = "Walker operation",            .attribute = Mec, .categories = in(HeavyWeaponsSkills)},
    {.name = "Command",                     .attribute = Per, .categories = in(HeavyWeaponsSkills)},
    {.name = "Melee combat",                .attribute = Dex, .categories = in(CombatSkills) | in(WildernessSkills)},
    {.name = "Melee parry",                 .attribute = Dex, .categories = in(CombatSkills) | in(WildernessSkills)},
    {.name = "Blaster",                     .attribute = Dex, .categories = in(CombatSkills)},
    {.name = "Dodge",                       .attribute = Dex, .categories = in(CombatSkills)},
    {.name = "Brawling",                    .attribute = Str, .categories = in(CombatSkills) | in(WildernessSkills)},
    {.name = "Brawling parry",              .attribute = Dex, .categories = in(CombatSkills) | in(WildernessSkills)},
    {.name = "Con",                         .attribute = Per, .categories = in(UnderworldSkills)},
    {.name = "Forgery",                     .attribute = Per, .categories = in(UnderworldSkills)},
    {.name = "Hide",                        .attribute = Per, .categories = in(UnderworldSkills)},
    {.name = "Pick pocket",                 .attribute = Dex, .categories = in(UnderworldSkills)},
    {.name = "Sneak",                       .attribute = Per, .categories = in(UnderworldSkills)},
    {.name = "Streetwise",                  .attribute = Kno, .categories = in(UnderworldSkills)},
    {.name = "Climbing/Jumping",            .attribute = Str, .categories = in(UnderworldSkills) | in(WildernessSkills)},
    {.name = "Investegation",               .attribute = Per, .categories = in(UnderworldSkills)},
    {.name = "Persuasion",                  .attribute = Per, .categories = in(UnderworldSkills)},
    {.name = "Security",                    .attribute = Tec, .categories = in(UnderworldSkills)},
    {.name = "Space transports",            .attribute = Mec, .categories = in(StarshipSkills)},
    {.name = "Astrogation",                 .attribute = Mec, .categories = in(StarshipSkills)},
    {.name = "Sensors",                     .attribute = Mec, .categories = in(StarshipSkills)},
    {.name = "Starfighter piloting",        .attribute = Mec, .categories = in(StarshipSkills)},
    {.name = "Starship gunnery",            .attribute = Mec, .categories = in(StarshipSkills)},
    {.name = "Starship shields",            .attribute = Mec, .categories = in(StarshipSkills)},
    {.name = "Planetary systems",           .attribute = Kno, .categories = in(StarshipSkills)},
    {.name = "Armor repair",                .attribute = Tec, .categories = in(RepairSkills)},
    {.name = "Blaster repair",              .attribute = Tec, .categories = in(RepairSkills)},
    {.name = "Starship weapon repair",      .attribute = Tec, .categories = in(RepairSkills)},
    {.name = "Droid repair",                .attribute = Tec, .categories = in(RepairSkills)},
    {.name = "Droid programming",           .attribute = Tec, .categories = in(RepairSkills)},
    {.name = "Computer programming repair", .attribute = Tec, .categories = in(RepairSkills)},
    {.name = "Capital starship repair",     .attribute = Tec, .categories = in(RepairSkills)},
    {.name = "Space transports repair",     .attribute = Tec, .categories = in(RepairSkills)},
    {.name = "Starfighter repair",          .attribute = Tec, .categories = in(RepairSkills)},
    {.name = "Ground vehicle repair",       .attribute = Tec, .categories = in(RepairSkills)},
    {.name = "Repulsorlift repair",         .attribute = Tec, .categories = in(RepairSkills)},
    {.name = "Bargain",                     .attribute = Per, .categories = in(KnowledgeSkills)},
    {.name = "Buisiness",                   .attribute = Kno, .categories = in(KnowledgeSkills)},
    {.name = "Value",                       .attribute = Kno, .categories = in(KnowledgeSkills)},
    {.name = "Alien species",               .attribute = Kno, .categories = in(KnowledgeSkills)},
    {.name = "Cultures",                    .attribute = Kno, .categories = in(KnowledgeSkills)},
    {.name = "Languages",                   .attribute = Kno, .categories = in(KnowledgeSkills)},
    {.name = "Beast riding",                .attribute = Mec, .categories = in(WildernessSkills)},
    {.name = "Survival",                    .attribute = Kno, .categories = in(WildernessSkills)},
    {.name = "Thrown weapons",              .attribute = Dex, .categories = in(WildernessSkills)},
    {.name = "Bows",                        .attribute = Dex, .categories = in(WildernessSkills)},
    {.name = "Search: tracking",            .attribute = Per, .categories = in(WildernessSkills)},
    {.name = "Gambling",                    .attribute = Per, .furtherRoll = 1},
    {.name = "First aid",                   .attribute = Tec, .furtherRoll = 2},
    {.name = "Communications",              .attribute = Mec, .furtherRoll = 3},
    {.name = "Repulsorlift opr.",           .attribute = Mec, .furtherRoll = 4},
    {.name = "Swoop opr.",                  .attribute = Mec, .furtherRoll = 5},
    {.name = "Law enforcement",             .attribute = Kno, .furtherRoll = 6},
    {.name = "Swimming",                    .attribute = Str, .furtherRoll = 7},
    {.name = "Running",                     .attribute = Dex, .furtherRoll = 8},
    {.name = "Willpower",                   .attribute = Kno, .furtherRoll = 9},
    {.name = "Stamina",                     .attribute = Str, .furtherRoll = 10},
};
// clang-format on

const SkillRule* skillRule(std::string_view name) {
    const auto found = std::ranges::find(skillRules, name, &SkillRule::name);
    return found == std::end(skillRules) ? nullptr : &*found;
}

bool inRange(int value, int lo, int hi) {
    return value >= lo && value <= hi;
}

// Plain decimal digits with no sign, blank or leading zero, as every number on a sheet is
// written; nothing for any other text.
std::optional<int> plainNumber(std::string_view text) {
    if (text.empty() || text.size() > 6 || (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// A rating as the sheet writes it: whole dice, "D", then "+1" or "+2" for the pips left over
// (three pips make a die, so there is never a "+0" or "+3"). Its worth in pips.
std::optional<int> diceCodePips(std::string_view text) {
    const auto d = text.find('D');
    if (d == std::string_view::npos) {
        return std::nullopt;
    }
    const auto dice = plainNumber(text.substr(0, d));
    const auto rest = text.substr(d + 1);
    if (!dice || (!rest.empty() && rest != "+1" && rest != "+2")) {
        return std::nullopt;
    }
    return *dice * 3 + (rest.empty() ? 0 : rest[1] - '0');
}

std::vector<std::string_view> split(std::string_view text, std::string_view delimiter) {
    std::vector<std::string_view> pieces;
    for (auto at = text.find(delimiter); at != std::string_view::npos; at = text.find(delimiter)) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + delimiter.size());
    }
    pieces.push_back(text);
    return pieces;
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A name word is a syllable of the first table followed by one of the second, which may be
// the empty one.
bool isNameWord(std::string_view word) {
    for (const auto first : firstSyllable) {
        if (word.starts_with(first) &&
            std::ranges::find(secondSyllable, word.substr(first.size())) !=
                std::end(secondSyllable)) {
            return true;
        }
    }
    return false;
}

// The highest an attribute can end: two free pips may both land on it, each training bonus
// from level 3 up adds up to 4 pips to the attribute the type favours at that level, and at
// levels 5 and 6 an attribute still at 6 pips or fewer after those catches up by up to 3.
// Nothing ever lowers an attribute, so the species' base is the lowest.
int highestAttribute(int base, const TypeRules& type, int level, std::size_t attribute) {
    int raised = base + 2;
    for (int bonusLevel = 3; bonusLevel <= level; ++bonusLevel) {
        if (type.bonus[static_cast<std::size_t>(bonusLevel - 3)] == attribute) {
            raised += 4;
        }
    }
    if (level >= 5 && base <= 6) {
        raised = std::max(raised, std::min(raised, 6) + 3);
    }
    return raised;
}

struct SkillEntry {
    std::string_view name;
    std::string_view code;
    int pips;
};

// One character's sheet, read line by line against the rules.
class SheetReader {
public:
    SheetReader(std::string_view sheet, const GenerationOptions& runOptions)
        : lines(split(sheet, "\r\n")), options(runOptions), level(runOptions.level) {}

    std::string fault() {
        if (lines.size() != 14 && lines.size() != 15) {
            return std::to_string(lines.size()) + " lines where a sheet has 14 or 15";
        }
        std::string found;
        for (const auto step :
             {&SheetReader::nameLine, &SheetReader::typeLine, &SheetReader::sexLine,
              &SheetReader::attributeLine, &SheetReader::skillsLine, &SheetReader::equipmentLine,
              &SheetReader::forceLines, &SheetReader::closingLines}) {
            if (found = (this->*step)(); !found.empty()) {
                return found;
            }
        }
        return found;
    }

private:
    std::string_view next() { return at < lines.size() ? lines[at++] : std::string_view {}; }

    std::string expectEmpty(std::string_view after) {
        const auto line = next();
        return line.empty()
                   ? std::string {}
                   : "no empty line after the " + std::string(after) + " line but " + quoted(line);
    }

    std::string nameLine() {
        const auto line = next();
        if (!line.starts_with("NAME: ") || !line.ends_with(" ")) {
            return "name line " + quoted(line);
        }
        const auto words = split(line.substr(6, line.size() - 7), " ");
        if (words.size() != 2 || !isNameWord(words[0]) || !isNameWord(words[1])) {
            return "name line " + quoted(line) + " is not two name words";
        }
        return {};
    }

    std::string typeLine() {
        const auto line = next();
        const auto blank = line.rfind(' ');
        if (!line.starts_with("TYPE: ") || blank == std::string_view::npos || blank < 6) {
            return "type line " + quoted(line);
        }
        const auto speciesName = line.substr(6, blank - 6);
        const auto typeName = line.substr(blank + 1);
        const auto speciesAt = std::ranges::find(speciesRules, speciesName, &SpeciesRules::name);
        const auto typeAt = std::ranges::find(typeRules, typeName, &TypeRules::name);
        if (speciesAt == std::end(speciesRules) || typeAt == std::end(typeRules)) {
            return "type line " + quoted(line) + " names no species and type";
        }
        species = &*speciesAt;
        type = &*typeAt;
        speciesNumber = static_cast<int>(speciesAt - std::begin(speciesRules)) + 1;
        const int typeNumber = static_cast<int>(typeAt - std::begin(typeRules)) + 1;
        if ((options.species && static_cast<int>(*options.species) != speciesNumber) ||
            (options.characterType && static_cast<int>(*options.characterType) != typeNumber)) {
            return "type line " + quoted(line) + " is not the chosen species and type";
        }
        if (!options.characterType && options.noShamansOrSavages && type->livesOffTheLand) {
            return "type line " + quoted(line) + " with shamans and savages left out";
        }
        return {};
    }

    // A Devaronian met off its world is always male.
    std::string sexLine() {
        const auto line = next();
        const bool devaronian = species->name == "Devaronian";
        if (line != "SEX: Male " && (line != "SEX: Female " || devaronian)) {
            return "sex line " + quoted(line);
        }
        return {};
    }

    std::string attributeLine() {
        if (auto fault = expectEmpty("sex"); !fault.empty()) {
            return fault;
        }
        constexpr std::string_view labels[] {"DEXTERITY ",    ", KNOWLEDGE ", ", MECHANICAL ",
                                             ", PERCEPTION ", ", STRENGTH ",  ", TECHNICAL "};
        const auto line = next();
        if (!line.ends_with(".")) {
            return "attribute line " + quoted(line);
        }
        auto rest = line.substr(0, line.size() - 1);
        for (std::size_t index = 0; index < std::size(labels); ++index) {
            if (!rest.starts_with(labels[index])) {
                return "attribute line " + quoted(line);
            }
            rest.remove_prefix(labels[index].size());
            const auto code = rest.substr(0, rest.find(','));
            rest.remove_prefix(code.size());
            // Every species starts each attribute at one die or more.
            const auto pips = diceCodePips(code);
            const int base = species->basePips[index];
            if (!pips || *pips < 3 ||
                !inRange(*pips, base, highestAttribute(base, *type, level, index))) {
                return "attribute " + quoted(code) + " in " + quoted(line);
            }
            attributePips[index] = *pips;
        }
        return rest.empty() ? expectEmpty("attribute") : "attribute line " + quoted(line);
    }

    // The skills line: the package skills of the type's categories in category order, the
    // Force and medicine skills, then the one further skill.
    std::string skillsLine() {
        const auto line = next();
        if (!line.starts_with("SKILLS:")) {
            return "skills line " + quoted(line);
        }
        std::vector<SkillEntry> entries;
        if (!readSkills(line.substr(7), entries) || entries.empty()) {
            return "skills line " + quoted(line) + " is not skills with dice codes";
        }
        std::size_t index = 0;
        if (auto fault = packageSkills(entries, index); !fault.empty()) {
            return fault + " in " + quoted(line);
        }
        if (auto fault = forceSkills(entries, index); !fault.empty()) {
            return fault + " in " + quoted(line);
        }
        if (auto fault = medicineSkills(entries, index); !fault.empty()) {
            return fault + " in " + quoted(line);
        }
        if (index + 1 != entries.size()) {
            return "skills out of place in " + quoted(line);
        }
        if (auto fault = furtherSkill(entries.back()); !fault.empty()) {
            return fault + " in " + quoted(line);
        }
        return expectEmpty("skills");
    }

    // Each entry is a blank, the skill's name, a blank and its rating as a dice code.
    static bool readSkills(std::string_view text, std::vector<SkillEntry>& entries) {
        if (!text.starts_with(" ")) {
            return false;
        }
        std::size_t nameFrom = 1;
        for (std::size_t from = 1; from <= text.size();) {
            const auto to = std::min(text.find(' ', from), text.size());
            const auto word = text.substr(from, to - from);
            if (const auto pips = diceCodePips(word)) {
                if (from < nameFrom + 2) {
                    return false;
                }
                entries.push_back({text.substr(nameFrom, from - 1 - nameFrom), word, *pips});
                nameFrom = to + 1;
            } else if (word.empty() || to == text.size() ||
                       std::string_view("+-0123456789").find(word.front()) !=
                           std::string_view::npos) {
                // No skill's name begins with a sign or a digit: this is a broken rating.
                return false;
            }
            from = to + 1;
        }
        return nameFrom == text.size() + 1;
    }

    // A package skill is rated its category's weight times the level above its attribute.
    bool fits(const SkillEntry& entry, std::size_t category) const {
        const SkillRule* rule = skillRule(entry.name);
        const int weight = type->weight[category];
        return rule != nullptr && (rule->categories & in(category)) != 0 && weight > 0 &&
               entry.pips - attributePips[rule->attribute] == weight * level;
    }

    // Each category the type has writes one package of 2 to 6 skills, the categories in their
    // fixed order; so the package skills must split into one such run per category, each
    // skill fitting its category.
    std::string packageSkills(const std::vector<SkillEntry>& entries, std::size_t& index) {
        std::vector<std::size_t> categories;
        for (std::size_t category = 0; category <= WildernessSkills; ++category) {
            if (type->weight[category] > 0) {
                categories.push_back(category);
            }
        }
        for (; index + 1 < entries.size(); ++index) {
            const auto& entry = entries[index];
            const SkillRule* rule = skillRule(entry.name);
            if (rule == nullptr || rule->categories == 0) {
                break;
            }
            if (std::ranges::none_of(categories, [&](auto c) { return fits(entry, c); })) {
                return "package skill " + quoted(entry.name) + " " + quoted(entry.code);
            }
        }
        // filled[k][i]: the first i skills make up the packages of the first k categories.
        constexpr std::size_t fewest = 2;
        constexpr std::size_t most = 6;
        std::vector<std::vector<bool>> filled(categories.size() + 1, std::vector<bool>(index + 1));
        filled[0][0] = true;
        for (std::size_t k = 0; k < categories.size(); ++k) {
            for (std::size_t from = 0; from < index; ++from) {
                if (!filled[k][from]) {
                    continue;
                }
                for (std::size_t to = from; to < index && to < from + most; ++to) {
                    if (!fits(entries[to], categories[k])) {
                        break;
                    }
                    if (to + 1 >= from + fewest) {
                        filled[k + 1][to + 1] = true;
                    }
                }
            }
        }
        return filled[categories.size()][index] ? std::string {}
                                                : "package skills not one package per category";
    }

    // Force skills open up with the level; three have no attribute, only a small penalty
    // below weight times level, and a shaman never learns the lightsaber.
    std::string forceSkills(const std::vector<SkillEntry>& entries, std::size_t& index) {
        const int trained = type->weight[ForceSkills] * level;
        if (trained == 0) {
            return {};
        }
        struct Expected {
            std::string_view name;
            int lo;
            int hi;
            bool written;
        };
        const bool shaman = type->name == "shaman";
        const Expected expected[] {
            {"Sense", trained - 1, trained, true},
            {"Lightsaber", trained + attributePips[Dex], trained + attributePips[Dex],
             level >= 2 && !shaman},
            {"Control", trained - 2, trained, level >= 3},
            {"Scholar: jedi lore", trained + attributePips[Kno], trained + attributePips[Kno],
             level >= 3},
            {"Lightsaber repair", trained + attributePips[Tec], trained + attributePips[Tec],
             level >= 3},
            {"Alter", trained - 3, trained - 1, level >= 4},
            {"Lightsaber construction", trained + attributePips[Tec], trained + attributePips[Tec],
             level >= 5},
        };
        for (const auto& skill : expected) {
            if (!skill.written) {
                continue;
            }
            if (index + 1 >= entries.size() || entries[index].name != skill.name ||
                !inRange(entries[index].pips, skill.lo, skill.hi)) {
                return "Force skill " + quoted(skill.name) + " missing or misrated";
            }
            ++index;
        }
        return {};
    }

    // Medicine: first aid from level and Technical, then advanced medicine by the variant;
    // the two advanced variants need level 4, and surgery is shown in whole dice only.
    std::string medicineSkills(const std::vector<SkillEntry>& entries, std::size_t& index) {
        const int trained = type->weight[MedicineSkills] * level;
        if (trained == 0) {
            return {};
        }
        const auto take = [&](std::string_view name) -> const SkillEntry* {
            if (index + 1 < entries.size() && entries[index].name == name) {
                return &entries[index++];
            }
            return nullptr;
        };
        const auto* firstAid = take("first aid");
        if (firstAid == nullptr || firstAid->pips != level + attributePips[Tec] + 12) {
            return "medicine skill \"first aid\" missing or misrated";
        }
        const auto* medicine = take("(A) Medicine");
        if (medicine == nullptr) {
            return "medicine skill \"(A) Medicine\" missing";
        }
        const int advanced = trained + 3;
        if (const auto* medicines = take("(A) Medicine: medicines")) {
            if (level < 4 || !inRange(medicine->pips, trained - 12, trained - 4) ||
                medicines->pips != advanced) {
                return "medicine skills of the second variant";
            }
        } else if (const auto* surgery = take("(A) Medicine: surgery")) {
            const auto* cyborging = take("(A) Medicine: cyborging");
            const bool wholeDice = !surgery->code.ends_with("+1") && !surgery->code.ends_with("+2");
            // Whole dice round to the nearest die: one pip over rounds down, two round up.
            if (level < 4 || !inRange(medicine->pips, trained - 12, trained - 4) || !wholeDice ||
                surgery->pips != (advanced + 1) / 3 * 3 || cyborging == nullptr ||
                cyborging->pips != advanced) {
                return "medicine skills of the third variant";
            }
        } else if (medicine->pips != trained) {
            return "medicine skill \"(A) Medicine\" misrated";
        }
        return {};
    }

    // Every character ends its skills with one further skill, rated twice the level above
    // its attribute; a gambler always has gambling, rated level plus Perception plus 6 pips.
    // Savages and shamans roll only 7 to 10 for it, a doctor 3 to 10.
    std::string furtherSkill(const SkillEntry& entry) {
        const SkillRule* rule = skillRule(entry.name);
        if (rule == nullptr || rule->furtherRoll == 0) {
            return "no further skill last";
        }
        const bool gambler = type->name == "gambler";
        const int attribute = attributePips[rule->attribute];
        const int rating = gambler ? level + attribute + 6 : 2 * level + attribute;
        const int lowestRoll = type->livesOffTheLand ? 7 : type->name == "doctor" ? 3 : 1;
        if (entry.pips != rating || rule->furtherRoll < lowestRoll ||
            (gambler && rule->furtherRoll != 1)) {
            return "further skill " + quoted(entry.name) + " " + quoted(entry.code);
        }
        return {};
    }

    // The equipment line: gear entries glued one to the next, then for every type that owns
    // any the credits.
    std::string equipmentLine() {
        const auto line = next();
        if (!line.starts_with("EQUIPMENT:")) {
            return "equipment line " + quoted(line);
        }
        auto gear = line.substr(10);
        if (!type->livesOffTheLand) {
            constexpr std::string_view creditsText = " credits.";
            if (!gear.ends_with(creditsText)) {
                return "equipment line without credits " + quoted(line);
            }
            gear.remove_suffix(creditsText.size());
            const auto amountFrom = gear.find_last_not_of("0123456789") + 1;
            const auto amount = plainNumber(gear.substr(amountFrom));
            gear = gear.substr(0, amountFrom);
            // 20 to 39 credits a level; business training (a Knowledge weight K) turns an
            // amount A into (A + K) times K.
            const int business = type->weight[KnowledgeSkills];
            const int factor = std::max(business, 1);
            if (!amount || !inRange(*amount, (20 * level + business) * factor,
                                    (39 * level + business) * factor)) {
                return "credits in " + quoted(line);
            }
            credits = *amount;
        }
        if (!isGear(gear)) {
            return "equipment line " + quoted(line) + " is not gear entries";
        }
        return expectEmpty("equipment");
    }

    // Whether the text is nothing but gear entries, one after the other.
    static bool isGear(std::string_view text) {
        std::vector<bool> reachable(text.size() + 1);
        reachable[0] = true;
        for (std::size_t from = 0; from < text.size(); ++from) {
            if (!reachable[from]) {
                continue;
            }
            for (const auto& rule : gear::gearRules) {
                if (!rule.entry.empty() && text.substr(from).starts_with(rule.entry)) {
                    reachable[from + rule.entry.size()] = true;
                }
            }
        }
        return reachable[text.size()];
    }

    // A Force-trained type always feels the Force and has twice the Force points; everyone
    // has the level or one less in Force points and three per level, plus up to 2, in
    // character points.
    std::string forceLines() {
        const bool trained = type->weight[ForceSkills] > 0;
        const auto sensitive = next();
        if (sensitive != "FORCE SENSITIVE?: Yes" &&
            (sensitive != "FORCE SENSITIVE?: No" || trained)) {
            return "Force sensitivity " + quoted(sensitive);
        }
        const auto forceLine = next();
        const auto forcePoints = forceLine.starts_with("FORCE POINTS?: ")
                                     ? plainNumber(forceLine.substr(15))
                                     : std::nullopt;
        const int factor = trained ? 2 : 1;
        if (!forcePoints || !inRange(*forcePoints, (level - 1) * factor, level * factor) ||
            *forcePoints % factor != 0) {
            return "Force points " + quoted(forceLine);
        }
        const auto characterLine = next();
        const auto characterPoints = characterLine.starts_with("CHARACTER POINTS: ")
                                         ? plainNumber(characterLine.substr(18))
                                         : std::nullopt;
        if (!characterPoints || !inRange(*characterPoints, 3 * level, 3 * level + 2)) {
            return "character points " + quoted(characterLine);
        }
        return {};
    }

    // The species' own abilities, if it has any, and its own move; an Aqualish that owns
    // credits has learnt to live among machines, one without still fights its fins.
    std::string closingLines() {
        if (species->hasAbilities) {
            std::string_view expected;
            if (species->name == "Aqualish") {
                expected = credits > 0 ? "SPECIAL ABILITIES: Aquatic: At home in water."
                                       : "SPECIAL ABILITIES: Fins: +2D to swimming, -2D when "
                                         "using equipment not designed for fins";
            } else {
                for (const auto& ability : specialAbilityTable) {
                    if (static_cast<int>(ability.species) == speciesNumber) {
                        expected = ability.text;
                    }
                }
            }
            if (const auto line = next(); expected.empty() || line != expected) {
                return "special abilities " + quoted(line);
            }
        }
        std::string move = "MOVE: " + std::to_string(species->move);
        if (species->swimming > 0) {
            move += " (swimming: " + std::to_string(species->swimming) + ")";
        }
        if (const auto line = next(); line != move || at != lines.size()) {
            return "move line " + quoted(line) + " where " + quoted(move) + " ends the sheet";
        }
        return {};
    }

    std::vector<std::string_view> lines;
    std::size_t at = 0;
    const GenerationOptions& options;
    int level;
    const SpeciesRules* species = nullptr;
    const TypeRules* type = nullptr;
    int speciesNumber = 0;
    std::array<int, 6> attributePips {};
    int credits = 0;
};

} // namespace

std::string runFault(std::string_view text, const GenerationOptions& options,
                     std::size_t sheetCount) {
    if (!text.starts_with("NAME: ") || !text.ends_with("\r\n\r\n\r\n")) {
        return "the run does not begin with a name or end with three line breaks";
    }
    if (!onlyCrLfBreaks(text)) {
        return "a line break that is not CR LF";
    }
    text.remove_suffix(6);
    const std::string separator = "\r\n\r\n" + std::string(sheetSeparator) + "\r\n\r\n";
    const auto sheets = split(text, separator);
    if (sheets.size() != sheetCount) {
        return std::to_string(sheets.size()) + " sheets where " + std::to_string(sheetCount) +
               " were asked for";
    }
    for (std::size_t index = 0; index < sheets.size(); ++index) {
        if (auto fault = SheetReader(sheets[index], options).fault(); !fault.empty()) {
            return "sheet " + std::to_string(index + 1) + ": " + fault;
        }
    }
    return {};
}

} // namespace korvessa::test
