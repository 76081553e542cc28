// SPDX-License-Identifier: GPL-3.0-or-later
// The six pages, in the order of their buttons in the navigation pane.
#pragma once

enum class PageId { History, Health, Fitness, Diet, Journal, Graphs };

constexpr int kPageCount = 6;
