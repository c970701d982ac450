#pragma once

#include <QTest>

// The pages were laid out and measured in Liberation Sans. The Windows build under Wine
// gets Wine's own "MS Sans Serif", whose wider letters wrap a few texts onto one line more
// than the layout leaves room for. Until the layout adapts to the font, the checks that
// catch this are known to fail there; the test stops at such a check, and a fixed layout
// turns the expected failure into a reported pass that fails the run, so this is seen.
#ifdef _WIN32
#define QM_KNOWN_WINE_FONT_FAULT(...)                                                              \
    if (__VA_ARGS__)                                                                               \
    QEXPECT_FAIL("",                                                                               \
                 "Wine's MS Sans Serif wraps this text onto more lines than the layout "           \
                 "leaves room for",                                                                \
                 Abort)
#else
#define QM_KNOWN_WINE_FONT_FAULT(...) static_cast<void>(__VA_ARGS__)
#endif
