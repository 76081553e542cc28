// SPDX-License-Identifier: GPL-3.0-or-later
// The per-kind id counters of qbd.db: ids are never given twice, and a
// counter at its end gives none rather than wrapping round.
#pragma once

#include <cstdint>
#include <string>

class CDataStore;

// The kinds of definition that take an id from a counter.
enum class IdKind { CustomFood, Field, Exercise, Routine, Variable };

// Gives the counter's next id and moves it on. False, with the reason in
// *refusal when given, when every id of the kind is used: the counter has
// reached the largest id.
bool TakeNextId(CDataStore& store, IdKind kind, int32_t& id, std::string* refusal = nullptr);
// The same question without taking the id.
bool IdLeft(const CDataStore& store, IdKind kind);
// Raises the counter so that it gives no id up to `id`.
void RaiseCounterAbove(int32_t& counter, int32_t id);
// Raises every counter above the ids of the store's definitions and above
// its days' references, and to the first id of its kind: a counter that an
// old or hand-made qbd.db kept too low would give an id twice.
void RaiseCountersAboveIdsInUse(CDataStore& store);
