// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// What the test seams of the modal boxes share: one active stand-in at a
// time, and a switch that turns a real modal box under a test into a
// failure rather than a wait for a user who is not there.

#include <QtGlobal>

namespace ebo {

// While a stand-in of type Seam lives, it is the active one. A second one
// takes over with a warning, and a stand-in going away clears only its own
// registration, so that a test that failed half-way cannot leave the next
// one without its stand-in.
template <typename Seam> class SeamRegistration {
public:
    explicit SeamRegistration(Seam* seam)
        : seam_(seam)
    {
        if (active_)
            qWarning("a test seam was registered while another was still active");
        active_ = seam;
    }
    ~SeamRegistration()
    {
        if (active_ == seam_)
            active_ = nullptr;
    }
    SeamRegistration(const SeamRegistration&) = delete;
    SeamRegistration& operator=(const SeamRegistration&) = delete;

    static Seam* Active() { return active_; }

private:
    Seam* seam_;
    inline static Seam* active_ = nullptr;
};

// From here on, a real modal box (message, question, file dialog) ends the
// process with a message naming it. For tests that drive the windows
// through the stand-ins only.
void ForbidRealModalBoxes();

// Called by every real modal box before it opens.
void CheckRealModalBoxAllowed(const char* what);

}  // namespace ebo
