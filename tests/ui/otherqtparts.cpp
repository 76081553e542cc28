// SPDX-License-Identifier: GPL-3.0-or-later
// A module of charts and printing as another build would make it: the same
// entry point, another interface. Its parts must never be asked for.
#include <cstdlib>

#include <QtGlobal>

#include "app/qtparts.h"

extern "C" Q_DECL_EXPORT int FennickQtPartsInterface()
{
    return kQtPartsInterface + 1;
}

extern "C" Q_DECL_EXPORT CQtParts* FennickQtParts()
{
    std::abort();
}
