// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "batch/BatchPlan.h"

#include "common/Naming.h"
#include "platform/FolderWalk.h"

#include <optional>

namespace ebo {
namespace {

std::optional<std::string> DestinationName(ShiftDirection direction, const std::string& name)
{
    if (direction == ShiftDirection::Lock)
        return HasLockSuffix(name) ? std::nullopt : std::optional(LockedName(name));
    return UnlockedName(name);
}

// What is at a destination's name: nothing, a folder, or something else.
void LookAtDestination(const NameInFolder& place, PlannedFile* planned)
{
    FileInfo info {};
    planned->destinationExists = LookAtName(place, &info);
    planned->destinationIsFolder = planned->destinationExists && IsFolder(info);
}

// The regular files below one folder, each with the name it goes to.
class FolderPlanner : public FolderVisitor {
public:
    FolderPlanner(BatchPlan* plan, ShiftDirection direction, std::shared_ptr<const NameInFolder> top)
        : plan_(plan)
        , direction_(direction)
        , top_(std::move(top))
    {
    }

private:
    // file's path is relative to the top.
    void RegularFile(const NameInFolder& file) override
    {
        const std::string path = top_->Sibling(file.Path()).Path();
        const std::optional<std::string> destination = DestinationName(direction_, file.Name());
        if (!destination) {
            if (direction_ == ShiftDirection::Lock)
                plan_->skipped.push_back(path);
            return;
        }
        FileInfo info {};
        if (!LookAtName(file, &info) || !IsRegularFile(info))
            return;  // not a regular file any more: passed over as the listing passes it over
        PlannedFile planned;
        planned.source = path;
        planned.destination = top_->Sibling(file.Sibling(*destination).Path()).Path();
        LookAtDestination(file.Sibling(*destination), &planned);
        planned.top = top_;
        planned.belowTop = file.Path();
        planned.found = info;
        plan_->files.push_back(std::move(planned));
    }

    void Unreadable(const std::string& folder, int error) override
    {
        plan_->unreadable.push_back({top_->Sibling(folder).Path(), error});
    }

    BatchPlan* plan_;
    ShiftDirection direction_;
    std::shared_ptr<const NameInFolder> top_;
};

// A file handed over by its name; its links are followed where they may be.
void PlanNamedFile(BatchPlan* plan, ShiftDirection direction, const std::string& name)
{
    const std::optional<std::string> destination = DestinationName(direction, name);
    if (!destination) {
        plan->skipped.push_back(name);
        return;
    }
    PlannedFile planned;
    planned.source = name;
    planned.destination = *destination;  // only the last part differs: the same folder
    // Where the name cannot be followed, the writing will tell why.
    NameInFolder place;
    if (!ResolveFolderOf(name, &place).Failed()) {
        LookAtDestination(place.Sibling(*DestinationName(direction, place.Name())), &planned);
        FileInfo info {};
        bool kernelLink = false;
        if (!FollowLinks(&place, &info, &kernelLink).Failed() && IsRegularFile(info))
            planned.found = info;
    }
    plan->files.push_back(std::move(planned));
}

}  // namespace

bool IsFolderToGoThrough(const std::string& name)
{
    ResolveFailure failure;
    return OpenFolderNamed(name, &failure).Valid();
}

BatchPlan PlanBatch(ShiftDirection direction, const std::vector<std::string>& names)
{
    BatchPlan plan;
    for (const std::string& name : names) {
        ResolveFailure failure;
        UniqueFile folder = OpenFolderNamed(name, &failure);
        if (!folder.Valid()) {
            PlanNamedFile(&plan, direction, name);
            continue;
        }
        plan.folderGiven = true;
        const auto opened = std::make_shared<const OpenedFolder>(std::move(folder));
        FolderPlanner planner(&plan, direction, std::make_shared<const NameInFolder>(opened, name, std::string()));
        WalkFolder(opened, "", planner);
    }
    return plan;
}

namespace {

// The planned file opened as planned, with the place its destination is
// named beside; a failure when it is not the file planned any more.
ShiftResult OpenPlannedFile(const PlannedFile& file, NameInFolder* place, UniqueFile* input, ShiftOptions* options)
{
    if (file.top) {
        // Below a folder no link is followed, neither to the file nor on the way.
        if (const int error = ResolveBelow(*file.top, file.belowTop, place))
            return {ShiftFailure::SourceReplaced, error};
        input->Reset(OpenFoundFile(*place));
        if (!input->Valid()) {
            const int error = LastSystemError();
            return {error == SystemError::IsALink ? ShiftFailure::SourceReplaced : ShiftFailure::OpenSource, error};
        }
        options->destinationLink = DestinationLink::IsTheName;
    } else {
        ResolveFailure failure;
        if (failure = ResolveFolderOf(file.source, place); !failure.Failed())
            input->Reset(OpenForReading(*place, &failure));
        if (failure.Failed())
            return FromResolveFailure(failure, ShiftFailure::OpenSource);
    }
    if (file.found) {
        FileInfo info {};
        if (!DescribeFile(input->Get(), &info))
            return {ShiftFailure::ReadSource, LastSystemError()};
        if (!IsRegularFile(info) || !SameFile(info, *file.found))
            return {ShiftFailure::SourceReplaced, 0};
    }
    return {};
}

}  // namespace

std::optional<FileStart> StartOfPlannedFile(const PlannedFile& file)
{
    NameInFolder place;
    UniqueFile input;
    ShiftOptions options;
    if (!OpenPlannedFile(file, &place, &input, &options).Succeeded())
        return std::nullopt;
    int error = 0;
    return StartOfRegularFile(input.Get(), GuessSampleSize, &error);
}

ShiftResult ShiftPlannedFile(const PlannedFile& file, KeyByte key, ShiftDirection direction, ShiftOptions options)
{
    NameInFolder place;
    UniqueFile input;
    if (const ShiftResult opened = OpenPlannedFile(file, &place, &input, &options); !opened.Succeeded())
        return opened;
    const std::optional<std::string> destination = DestinationName(direction, place.Name());
    if (!destination)
        return {ShiftFailure::SourceReplaced, 0};
    return ShiftFile(input.Get(), place.Sibling(*destination), key, direction, options);
}

}  // namespace ebo
