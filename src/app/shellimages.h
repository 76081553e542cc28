// SPDX-License-Identifier: GPL-3.0-or-later
// The images of the main window's buttons and the program icon, drawn in
// code so that they scale and need no image files.
#pragma once

#include <QIcon>
#include <QPixmap>

enum class ShellImage {
    Users,
    Options,
    Goals,
    FoodFinder,
    History,
    Health,
    Fitness,
    Diet,
    Journal,
    Graphs,
};

QPixmap ShellPixmap(ShellImage image, int size, qreal devicePixelRatio = 1.0);
// The theme's icon of the program when one is installed, else the drawn one.
QIcon ProgramIcon();
