#include "diet/macrodisplays.h"

// Placeholder until the pies and the details list are built: the Diet page
// can already place and drive the area.
CMacroDisplays::CMacroDisplays(CQBDesktopApp&, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("macroDisplays"));
}

void CMacroDisplays::ShowHighlightedFood(int32_t) {}
void CMacroDisplays::DrawMealGraph(const CMeal&) {}
void CMacroDisplays::DrawDayGraph(Time) {}
void CMacroDisplays::DrawGoalGraph() {}
void CMacroDisplays::FillDetailsForFood(int32_t, double) {}
void CMacroDisplays::FillDetailsForEntry(const CFoodEntry&) {}
void CMacroDisplays::ClearDetails() {}
void CMacroDisplays::SetMode(int) {}
