// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Several files at once, as the window takes them when they are dropped on
// a button: each written where ebo-cli would write it (NAME locks to
// NAMEebo, NAMEebo unlocks to NAME), a folder standing for every regular
// file below it, as with ebo-cli -r. The plan is made before anything is
// written, so that the user can be asked first; each file keeps what was
// found at its name, and is written only if that is still what is there.

#include "cipher/FileStart.h"
#include "cipher/ShiftFile.h"
#include "guess/KeyGuess.h"
#include "platform/FileHandle.h"
#include "platform/NameResolution.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ebo {

struct PlannedFile {
    std::string source;  // its path, as bytes
    std::string destination;
    bool destinationExists = false;  // something is at that name already
    bool destinationIsFolder = false;  // a folder, which no file replaces
    // Found below a folder handed over: opened again from that folder,
    // each part without following a link. Otherwise found by its name.
    std::shared_ptr<const NameInFolder> top;
    std::string belowTop;
    // What the source was when planned; none when it could not be found
    // (the writing then tells why).
    std::optional<FileInfo> found;
};

struct BatchPlan {
    std::vector<PlannedFile> files;
    std::vector<std::string> skipped;  // names that do not fit the command
    struct Unreadable {
        std::string folder;
        int error;
    };
    std::vector<Unreadable> unreadable;  // folders that could not be gone through
    bool folderGiven = false;  // a folder was among the names
};

// Whether a name handed over stands for a folder to go through: a folder,
// or a link to one that may be followed.
bool IsFolderToGoThrough(const std::string& name);

// Names that are folders stand for the regular files below them; every
// file is planned where its name says, or skipped when its name does not
// fit the direction (a name that ends in ebo for locking, one that does not
// for unlocking). Below a folder, as with ebo-cli -r, an unlock passes over
// the names that do not end in ebo without a word: they are no locked files.
BatchPlan PlanBatch(ShiftDirection direction, const std::vector<std::string>& names);

// The first bytes of a planned file, for its key check, opened as the
// writing will open it; none when it cannot be read so.
std::optional<FileStart> StartOfPlannedFile(const PlannedFile& file);

// Writes one planned file, if the name still leads to the file that was
// found there; SourceReplaced otherwise.
[[nodiscard]] ShiftResult ShiftPlannedFile(const PlannedFile& file, KeyByte key, ShiftDirection direction,
                                           ShiftOptions options);

}  // namespace ebo
