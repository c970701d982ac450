#pragma once

#include "control_spec.h"

class QWidget;

#include <span>
#include <string_view>

// Creates a page's controls from its layout, named and chained in tab order; the unit
// chooser lists `units`.
void buildPage(QWidget* page, std::span<const ControlSpec> layout,
               std::span<const std::string_view> units);
