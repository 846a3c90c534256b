/*
 * Holds one item's code and mark and answers the rule questions about codes. Broad rules are
 * looked up as a bit in a constant 64-bit set through Has, while single kinds and unbroken ranges
 * are compared directly. The member predicates pass the item's own type to the static ones, so a
 * rule is changed in one place for both. The sets are written with bare numbers, which must stay
 * in step with the code constants in the class.
 */
#pragma once

#include <cstdint>

#include "Common/Interfaces/IDeleteable.h"

// Bit sets over the item codes 0..39 behind the rule predicates.
namespace ItemCodeSets {

// Builds a mask with both ends included: Range(1, 3) gives binary 1110. The bounds must lie in 0
// to 63, since shifting a 64-bit value further is undefined; a start above the end gives an empty
// set.
constexpr uint64_t Range(int from, int to)
{
    uint64_t bits = 0;
    // The 64-bit one is needed because codes go up to 39, beyond the width of a 32-bit integer.
    for (int i = from; i <= to; ++i) bits |= uint64_t{1} << i;
    return bits;
}

// Plain and iced berries. Codes 7 to 12, 21, 38 and 39 are in none of these sets, so every set
// lookup is false for them.
constexpr uint64_t BERRY = Range(1, 6) | Range(13, 18);
// Berries with and without ice, honeycomb, beehive and the hamsters. These are exactly the codes
// for which TwoItemsMatchWithEachOther can return true, so a new matchable code needs a change in
// both places.
constexpr uint64_t MATCHABLE = Range(1, 6) | Range(13, 20) | Range(22, 28);
// MATCHABLE without the iced berries: a berry in ice can be matched but not swapped.
constexpr uint64_t SWAPABLE = Range(1, 6) | Range(19, 20) | Range(22, 28);
// SWAPABLE without the hamsters. CanBeStolenByMole, CanInfectNeighborhoodItems and
// CanBeUsedAsHamsterReSpawnCell read this set too, so an edit here changes those rules as well.
constexpr uint64_t SHUFFABLE = Range(1, 6) | Range(19, 20);
// MATCHABLE plus 32 to 37, flower through fox.
constexpr uint64_t DISPLACEMENT_ABLE = Range(1, 6) | Range(13, 20) | Range(22, 28) | Range(32, 37);
// SWAPABLE plus FALL_DOWN_PRIORITY_RETAINER; iced berries and the codes 32 to 37 stay out.
constexpr uint64_t MUST_FALL = Range(1, 6) | Range(19, 20) | Range(22, 28) | Range(31, 31);
// The name is a negation, so a set bit means the code does not hinder. It holds iced berries,
// LEVEL_GAP, EMPTY_ITEM and 32 to 37.
constexpr uint64_t NOT_SIDE_HINDRANCE = Range(13, 18) | Range(29, 30) | Range(32, 37);
// Leaves out hamsters, the mole and the fox itself, but includes flower, thorn, wall and fire.
constexpr uint64_t ROTATED_BY_FOX = Range(1, 6) | Range(13, 20) | Range(32, 35);
// Includes INVALID_ITEM, the hamsters themselves, LEVEL_GAP and EMPTY_ITEM; berries and the codes
// 31 to 37 do not count as a hindrance.
constexpr uint64_t HAMSTER_HINDRANCE = Range(0, 0) | Range(22, 30);

}  // namespace ItemCodeSets

// One cell of the board: an item type code and a scratch mark. The codes and every
// rule the board, the matching and the animals ask about a code live here. Each
// predicate exists as a class-level form on a code and as an item's form on its own type.
class Item : public IDeleteable {
public:
    static constexpr int FIRST_ITEM = 0;
    // Shares 0 with FIRST_ITEM, and is what a default-constructed item holds.
    static constexpr int INVALID_ITEM = 0;
    // Plain berries, iced berries and hamsters must list their six colours in the same order,
    // because conversions carry the offset from one range to another: offset 2 is green as 3, 15
    // and 25.
    static constexpr int FIRST_BERRY = 1;
    static constexpr int LAST_BERRY = 6;
    static constexpr int FIRST_BIG_BERRY = 7;
    static constexpr int LAST_BIG_BERRY = 12;
    static constexpr int FIRST_BERRY_ICE = 13;
    static constexpr int LAST_BERRY_ICE = 18;
    static constexpr int HONEYCOMB = 19;
    static constexpr int BEEHIVE = 20;
    static constexpr int HONEY = 21;
    // Has to stay directly below FIRST_HAMSTER: IsHamster covers it with one range, and its colour
    // offset comes out as -1.
    static constexpr int ANY_HAMSTER = 22;
    static constexpr int FIRST_HAMSTER = 23;
    static constexpr int LAST_HAMSTER = 28;
    static constexpr int LEVEL_GAP = 29;
    static constexpr int EMPTY_ITEM = 30;
    static constexpr int FALL_DOWN_PRIORITY_RETAINER = 31;
    static constexpr int FLOWER = 32;
    static constexpr int THORN = 33;
    static constexpr int WALL = 34;
    static constexpr int FIRE = 35;
    static constexpr int MOLE = 36;
    static constexpr int FOX = 37;
    static constexpr int RANDOM_BERRY = 38;
    static constexpr int RANDOM_BERRY_ICE = 39;
    static constexpr int LAST_ITEM = 39;

    // The code is stored unchecked; explicit keeps a plain int from turning into an Item
    // unnoticed.
    explicit Item(int type = INVALID_ITEM) : mType(type) {}
    ~Item() override = default;
    Item(const Item&) = default;
    // Copies the mark along with the type.
    Item& operator=(const Item&) = default;

    int Mark() const { return mMark; }
    void Mark(int mark) { mMark = mark; }
    int Type() const { return mType; }
    // Changes the type only; the mark keeps its value.
    void Type(int type) { mType = type; }

    // An item holds no resources, so type and mark survive this call.
    void Delete() override {}

    // Class-level forms.
    static int GetGenericBerryType(int type);
    // A code that is not a hamster is a fatal error, whereas ANY_HAMSTER gives INVALID_ITEM.
    static int GetBerryTypeByHamster(int type);
    static bool IsBerry(int t) { return Has(ItemCodeSets::BERRY, t); }
    static bool IsBerryWithIce(int t) { return t >= FIRST_BERRY_ICE && t <= LAST_BERRY_ICE; }
    static bool IsBerryWithoutIce(int t) { return t >= FIRST_BERRY && t <= LAST_BERRY; }
    // The berry colour tests accept the plain and the iced code, here 1 or 13.
    static bool IsRedBerry(int t) { return t == FIRST_BERRY || t == FIRST_BERRY_ICE; }
    static bool IsWhiteBerry(int t) { return t == FIRST_BERRY + 1 || t == FIRST_BERRY_ICE + 1; }
    static bool IsGreenBerry(int t) { return t == FIRST_BERRY + 2 || t == FIRST_BERRY_ICE + 2; }
    static bool IsBlueBerry(int t) { return t == FIRST_BERRY + 3 || t == FIRST_BERRY_ICE + 3; }
    static bool IsOrangeBerry(int t) { return t == FIRST_BERRY + 4 || t == FIRST_BERRY_ICE + 4; }
    static bool IsVioletBerry(int t) { return t == LAST_BERRY || t == LAST_BERRY_ICE; }
    static bool IsHoneycomb(int t) { return t == HONEYCOMB; }
    static bool IsBeehive(int t) { return t == BEEHIVE; }
    static bool IsHoney(int t) { return t == HONEY; }
    // Includes ANY_HAMSTER, for which each of the hamster colour tests is false.
    static bool IsHamster(int t) { return t >= ANY_HAMSTER && t <= LAST_HAMSTER; }
    static bool IsRedHamster(int t) { return t == FIRST_HAMSTER; }
    static bool IsWhiteHamster(int t) { return t == FIRST_HAMSTER + 1; }
    static bool IsGreenHamster(int t) { return t == FIRST_HAMSTER + 2; }
    static bool IsBlueHamster(int t) { return t == FIRST_HAMSTER + 3; }
    static bool IsOrangeHamster(int t) { return t == FIRST_HAMSTER + 4; }
    static bool IsVioletHamster(int t) { return t == LAST_HAMSTER; }
    static bool IsMole(int t) { return t == MOLE; }
    static bool IsFox(int t) { return t == FOX; }
    static bool IsFlower(int t) { return t == FLOWER; }
    static bool IsWall(int t) { return t == WALL; }
    static bool IsThorn(int t) { return t == THORN; }
    static bool IsFire(int t) { return t == FIRE; }
    static bool IsLevelGap(int t) { return t == LEVEL_GAP; }
    static bool IsEmpty(int t) { return t == EMPTY_ITEM; }
    static bool IsFallDownPriorityRetainer(int t) { return t == FALL_DOWN_PRIORITY_RETAINER; }
    // Compares with 0 only, so LEVEL_GAP and EMPTY_ITEM count as valid, and so does a number
    // outside the code table.
    static bool IsValid(int t) { return t != INVALID_ITEM; }
    static bool IsValidAndNotEmpty(int t) { return t != INVALID_ITEM && t != EMPTY_ITEM; }
    static bool IsInvalidOrGap(int t) { return t == INVALID_ITEM || t == LEVEL_GAP; }
    static bool IsMatchable(int t) { return Has(ItemCodeSets::MATCHABLE, t); }
    static bool IsSwapable(int t) { return Has(ItemCodeSets::SWAPABLE, t); }
    static bool IsShuffable(int t) { return Has(ItemCodeSets::SHUFFABLE, t); }
    static bool IsDisplacementAble(int t) { return Has(ItemCodeSets::DISPLACEMENT_ABLE, t); }
    static bool MustFall(int t) { return Has(ItemCodeSets::MUST_FALL, t); }
    static bool IsNotSideHindrance(int t) { return Has(ItemCodeSets::NOT_SIDE_HINDRANCE, t); }
    // True for 0 and LEVEL_GAP only; EMPTY_ITEM is not static.
    static bool IsStaticAllItsLifetime(int t) { return IsInvalidOrGap(t); }
    static bool CanBeRotatedByFox(int t) { return Has(ItemCodeSets::ROTATED_BY_FOX, t); }
    static bool CanBeStolenByMole(int t) { return Has(ItemCodeSets::SHUFFABLE, t); }
    // Narrower than CanInfectNeighborhoodItems, which also accepts honeycomb and beehive.
    static bool CanStartInfectingLine(int t) { return IsBerryWithoutIce(t); }
    // Uses the swap set, so hamsters qualify and iced berries do not.
    static bool CanJumpOnGoalsDone(int t) { return Has(ItemCodeSets::SWAPABLE, t); }
    static bool CanInfectNeighborhoodItems(int t) { return Has(ItemCodeSets::SHUFFABLE, t); }
    static bool IsHindranceForHamster(int t) { return Has(ItemCodeSets::HAMSTER_HINDRANCE, t); }
    static bool CanBeUsedAsHamsterReSpawnCell(int t) { return Has(ItemCodeSets::SHUFFABLE, t); }

    static bool TwoItemsMatchWithEachOther(int a, int b);
    static bool ThreeItemsMatchWithEachOther(int a, int b, int c);

    // The item's own forms. Only these two differ from the class-level ones: the berry
    // colour of a non-berry is INVALID_ITEM here, and the hamster text has a colon.
    int GetGenericBerryType() const { return IsBerry(mType) ? GetGenericBerryType(mType) : INVALID_ITEM; }
    int GetBerryTypeByHamster() const;
    // Static and member forms share a name and are told apart by the argument, so passing mType
    // selects the static one.
    bool IsBerry() const { return IsBerry(mType); }
    bool IsBerryWithIce() const { return IsBerryWithIce(mType); }
    bool IsBerryWithoutIce() const { return IsBerryWithoutIce(mType); }
    bool IsRedBerry() const { return IsRedBerry(mType); }
    bool IsWhiteBerry() const { return IsWhiteBerry(mType); }
    bool IsGreenBerry() const { return IsGreenBerry(mType); }
    bool IsBlueBerry() const { return IsBlueBerry(mType); }
    bool IsOrangeBerry() const { return IsOrangeBerry(mType); }
    bool IsVioletBerry() const { return IsVioletBerry(mType); }
    bool IsHoneycomb() const { return IsHoneycomb(mType); }
    bool IsBeehive() const { return IsBeehive(mType); }
    bool IsHoney() const { return IsHoney(mType); }
    bool IsHamster() const { return IsHamster(mType); }
    bool IsRedHamster() const { return IsRedHamster(mType); }
    bool IsWhiteHamster() const { return IsWhiteHamster(mType); }
    bool IsGreenHamster() const { return IsGreenHamster(mType); }
    bool IsBlueHamster() const { return IsBlueHamster(mType); }
    bool IsOrangeHamster() const { return IsOrangeHamster(mType); }
    bool IsVioletHamster() const { return IsVioletHamster(mType); }
    bool IsMole() const { return IsMole(mType); }
    bool IsFox() const { return IsFox(mType); }
    bool IsFlower() const { return IsFlower(mType); }
    bool IsWall() const { return IsWall(mType); }
    bool IsThorn() const { return IsThorn(mType); }
    bool IsFire() const { return IsFire(mType); }
    bool IsLevelGap() const { return IsLevelGap(mType); }
    bool IsEmpty() const { return IsEmpty(mType); }
    bool IsFallDownPriorityRetainer() const { return IsFallDownPriorityRetainer(mType); }
    bool IsValid() const { return IsValid(mType); }
    bool IsValidAndNotEmpty() const { return IsValidAndNotEmpty(mType); }
    bool IsInvalidOrGap() const { return IsInvalidOrGap(mType); }
    bool IsMatchable() const { return IsMatchable(mType); }
    bool IsSwapable() const { return IsSwapable(mType); }
    bool IsShuffable() const { return IsShuffable(mType); }
    bool IsDisplacementAble() const { return IsDisplacementAble(mType); }
    bool MustFall() const { return MustFall(mType); }
    bool IsNotSideHindrance() const { return IsNotSideHindrance(mType); }
    bool IsStaticAllItsLifetime() const { return IsStaticAllItsLifetime(mType); }
    bool CanBeRotatedByFox() const { return CanBeRotatedByFox(mType); }
    bool CanBeStolenByMole() const { return CanBeStolenByMole(mType); }
    bool CanStartInfectingLine() const { return CanStartInfectingLine(mType); }
    bool CanJumpOnGoalsDone() const { return CanJumpOnGoalsDone(mType); }
    bool CanInfectNeighborhoodItems() const { return CanInfectNeighborhoodItems(mType); }
    bool IsHindranceForHamster() const { return IsHindranceForHamster(mType); }
    bool CanBeUsedAsHamsterReSpawnCell() const { return CanBeUsedAsHamsterReSpawnCell(mType); }

private:
    // The range test must come before the shift, which is undefined for negative counts and for 64
    // or more. Codes outside 0 to 39 thus give false in every set lookup.
    static constexpr bool Has(uint64_t set, int t) { return t >= 0 && t <= LAST_ITEM && ((set >> t) & 1u) != 0; }

    int mType;
    // No predicate reads the mark; it starts at 0 whatever type is given.
    int mMark = 0;
};
