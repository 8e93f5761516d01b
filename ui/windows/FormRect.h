// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

namespace ebo {

// A control's place in a form, in pixels at 96 dots per inch, as the
// Designer forms give it (see cmake/FormLayout.cmake).
struct FormRect {
    int x;
    int y;
    int width;
    int height;
};

}  // namespace ebo
