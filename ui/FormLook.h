// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace ebo {

// The application's icon, shared by the main window; the help window has its own.
inline constexpr const char* MainIconResource = ":/icons/MAINICON.xpm";
inline constexpr const char* HelpIconResource = ":/icons/HELPICON.xpm";

// The font of every window: "ＭＳ Ｐゴシック" at a 12-pixel height. Linux has
// no such font; the name is mapped to an installed Japanese Gothic.
QFont FormFont();

// Gives a window the program's font, its icon, and its designed place. The
// size from its layout becomes the outer size, frame included, once the
// window manager has framed it; with no frame it stays the inside size.
// The inside never gets smaller than the designed controls need, whatever
// the frame.
// Where the window is not wholly on the screen (a large scale factor on a
// small screen), it is moved only as far as it takes to be.
void ApplyFormLook(QWidget* window, const QString& iconResource, const QPoint& position);

// The designed place of a window of the given outer size, moved as little
// as possible to lie within available (top left first when it cannot).
QPoint PlaceOnScreen(const QPoint& designed, const QSize& outerSize, const QRect& available);

// Enter and keypad Enter press the focused button of the window, as on the
// designed platform (Qt's own windows leave that to Space).
void PressFocusedButtonOnEnter(QWidget* window);

}  // namespace ebo
