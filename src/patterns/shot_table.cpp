// The five shot pattern tables (Easy, Normal, Hard, Lunatic, Extra), indexed by slot.
#include "patterns/patterns.h"
#include "patterns/shot_util.h"

namespace {
// Empty handler for unused slots.
void none(int) {}
}  // namespace

// Only slots 1 and 10 vary per row, because Easy and Normal lack slot 1 and Easy lacks slot 10.
// Slots 14 and 19 are shared, and slots 0, 5 and 21 to 24 are empty.
#define SHOT_ROW(D, s1, s10)                                                                       \
    {                                                                                              \
        none, s1, shot_slot2<D>, shot_slot3<D>, shot_slot4<D>, none, shot_slot6<D>, shot_slot7<D>, \
            shot_slot8<D>, shot_slot9<D>, s10, shot_slot11<D>, shot_slot12<D>, shot_slot13<D>,     \
            shot_slot14, shot_slot15<D>, shot_slot16<D>, shot_slot17<D>, shot_slot18<D>,           \
            shot_slot19, shot_slot20<D>, none, none, none, none                                    \
    }

// Indexed [difficulty][slot]. The Extra row maps slots 0 to 13 to X-a to X-n, leaves 14 empty and
// fills the rest with shot_xa.
const pattern_fn shot_pattern_table[DIFFICULTY_N][SHOT_SLOT_N] = {
    SHOT_ROW(0, none, none),
    SHOT_ROW(1, none, shot_slot10<1>),
    SHOT_ROW(2, shot_slot1<2>, shot_slot10<2>),
    SHOT_ROW(3, shot_slot1<3>, shot_slot10<3>),
    {shot_xa, shot_xb, shot_xc, shot_xd, shot_xe, shot_xf, shot_xg, shot_xh, shot_xi,
     shot_xj, shot_xk, shot_xl, shot_xm, shot_xn, none,    shot_xa, shot_xa, shot_xa,
     shot_xa, shot_xa, shot_xa, shot_xa, shot_xa, shot_xa, shot_xa},
};
