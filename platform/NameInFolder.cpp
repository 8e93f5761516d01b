// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/NameInFolder.h"

#include "platform/NameResolution.h"

namespace ebo {

// Empty folder path and name, so Path() gives "".
NameInFolder::NameInFolder()
    : folder_(OpenedFolder::Current())
{
}

// The folder becomes owned by a shared OpenedFolder, which closes it when the last name holding it
// goes.
NameInFolder::NameInFolder(UniqueFile folder, std::string folderPath, std::string name)
    : NameInFolder(std::make_shared<const OpenedFolder>(std::move(folder)), std::move(folderPath), std::move(name))
{
}

NameInFolder::NameInFolder(std::shared_ptr<const OpenedFolder> folder, std::string folderPath, std::string name)
    : folder_(std::move(folder))
    , folderPath_(std::move(folderPath))
    , name_(std::move(name))
{
}

const OpenedFolder& NameInFolder::Opened() const { return *folder_; }

FileHandle NameInFolder::Folder() const { return folder_->Get(); }

// Without a name, such as for the default-constructed current folder, only the folder's path is
// shown.
std::string NameInFolder::Path() const { return name_.empty() ? folderPath_ : JoinShownPath(folderPath_, name_); }

NameInFolder NameInFolder::Sibling(std::string name) const
{
    // The copy shares folder_ and keeps folderPath_, so the sibling is opened through the same
    // folder, which stays open while either name exists.
    NameInFolder sibling = *this;
    sibling.name_ = std::move(name);
    return sibling;
}

}  // namespace ebo
