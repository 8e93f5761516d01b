// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The regular files below a folder, as gzip -r finds them: no link is
// followed, neither to a file nor to a folder. Each platform gives
// FolderVisitor, WalkFolder(folder, path, visitor), OpenFoundFile(name) and
// ResolveBelow(top, relative, &name): see its header.

#if defined(_WIN32)
#include "platform/windows/FolderWalk.h"
#else
#include "platform/posix/FolderWalk.h"
#endif
