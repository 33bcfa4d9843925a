// Pools of play records: fixed arrays whose records have a `flag`, 0 in a free slot.
#pragma once

#include <cstddef>

// The lowest free slot among the first n of the pool, made fresh (every field zero), or -1 when
// all of them are in use.
template <class T, std::size_t N>
int slot_take(T (&pool)[N], int n = static_cast<int>(N)) {
    for (int i = 0; i < n; i++)
        if (pool[i].flag == 0) {
            pool[i] = T{};
            return i;
        }
    return -1;
}
