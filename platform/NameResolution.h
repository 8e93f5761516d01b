// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Names resolved once, the last part and the folder that holds it, so that
// everything after goes through what was opened. Each platform gives:
//   OpenedFolder, which NameInFolder (NameInFolder.h) holds;
//   ResolveFailure (error, and an untrusted link's path and owner);
//   ResolveFolderOf(path, &name), OpenForReading(name or path, &failure),
//   OpenFolderNamed(path, &failure), FollowLinks(&name, &info, &kernelLink),
//   LookAtName(name, &info), DescribeNamed(path, &info),
//   FromResolveFailure(failure, as) and JoinShownPath(folder, name).
// How far links are trusted is each platform's own: see its header.

#if defined(_WIN32)
#include "platform/windows/NameResolution.h"
#else
#include "platform/posix/NameResolution.h"
#endif
