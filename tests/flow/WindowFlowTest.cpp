// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// The window's commands, driven through their flow with a scripted window:
// the dialogs it runs, the questions it asks, the files it writes and what
// it tells, on real files, without Qt and without a display.

#include "flow/WindowFlow.h"
#include "flow/Work.h"
#include "support/InjectedFailures.h"
#include "support/Scratch.h"
#include "support/ScriptedWindow.h"

#include <gtest/gtest.h>

#include <map>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace ebo {
namespace {

using test::Bytes;
using test::Exists;
using test::ReadBytes;
using test::ScriptedWindow;
using test::Shifted;
using test::WriteBytes;
using DropTarget = WindowFlow::DropTarget;

class WindowFlowTest : public ::testing::Test {
protected:
    test::ScratchDirectory dir;
    ScriptedWindow window;
    WindowFlow flow {window};

    std::string Path(const std::string& name) const { return dir / name; }

    // What the error boxes said, each without the full stop the window adds.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> texts;
        for (const auto& box : window.boxes) {
            if (box.kind == ScriptedWindow::ShownBox::Error)
                texts.push_back(box.text);
        }
        return texts;
    }

    void TearDown() override { EXPECT_EQ(window.UnusedAnswers(), 0u) << "answers queued but never asked for"; }
};

TEST_F(WindowFlowTest, LockThenUnlockRoundTrips)
{
    const Bytes original = test::AllByteValues();
    WriteBytes(Path("plain"), original);

    window.QueueAccept(Path("plain"));
    window.QueueAcceptPrefilled();
    EXPECT_EQ(flow.Lock().kind, Departure::Stay);
    EXPECT_EQ(ReadBytes(Path("plainebo")), Shifted(original, 59));

    window.QueueAccept(Path("plainebo"));
    window.QueueAccept(Path("restored"));
    flow.Unlock();
    EXPECT_EQ(ReadBytes(Path("restored")), original);
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.notes, (std::vector<std::string> {"plainebo に施錠しました", "restored に開錠しました"}));
    EXPECT_EQ(window.workLines, (std::vector<std::string> {"plain を施錠しています", "plainebo を開錠しています"}));
}

TEST_F(WindowFlowTest, TheWindowAndEboCliWriteTheSameBytes)
{
    const Bytes original = test::PatternBytes(300000);
    WriteBytes(Path("doc"), original);
    window.keyText = "-5";
    window.QueueAccept(Path("doc"));
    window.QueueAccept(Path("by-window"));
    flow.Lock();

    const std::string command =
        std::string(EBO_CLI_PATH) + " lock -k -5 -o '" + Path("by-cli") + "' '" + Path("doc") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadBytes(Path("by-cli")), ReadBytes(Path("by-window")));

    // Either unlocks what the other locked.
    window.QueueAccept(Path("by-cli"));
    window.QueueAccept(Path("restored"));
    flow.Unlock();
    EXPECT_EQ(ReadBytes(Path("restored")), original);
}

TEST_F(WindowFlowTest, KeyTextBecomesTheLowByte)
{
    const struct {
        const char* keyText;
        int shift;
    } cases[] = {{"256", 0}, {"-1", 255}, {"  $3B", 59}, {"2147483647", 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyText);
        WriteBytes(Path("plain"), {0, 1, 200});
        window.keyText = c.keyText;
        window.QueueAccept(Path("plain"));
        window.QueueAccept(Path("out"));
        flow.Lock();
        EXPECT_EQ(ReadBytes(Path("out")), Shifted({0, 1, 200}, c.shift));
        ::unlink(Path("out").c_str());
    }
}

TEST_F(WindowFlowTest, AnInvalidKeyIsToldBeforeAnyDialog)
{
    for (const char* keyText : {"abc", "", "12 "}) {
        SCOPED_TRACE(keyText);
        window = {};
        window.keyText = keyText;
        flow.Lock();
        flow.Unlock();
        EXPECT_TRUE(window.dialogs.empty());
        const std::string message = "'" + std::string(keyText) + "' は整数ではありません";
        EXPECT_EQ(Errors(), (std::vector<std::string> {message, message}));
    }
}

// The lock suggests the source's name with the suffix; the unlock offers
// the lock's source and suggests it unchanged.
TEST_F(WindowFlowTest, DestinationsAreSuggested)
{
    WriteBytes(Path("x.txtebo"), {1});
    window.QueueAccept(Path("x.txtebo"));
    window.QueueCancel();
    flow.Lock();
    window.QueueAcceptPrefilled();
    window.QueueCancel();
    flow.Unlock();

    ASSERT_EQ(window.dialogs.size(), 4u);
    EXPECT_EQ(window.dialogs[0].kind, FileDialogKind::Open);
    EXPECT_EQ(window.dialogs[1].kind, FileDialogKind::Save);
    EXPECT_EQ(window.dialogs[1].prefilled, Path("x.txteboebo"));
    EXPECT_EQ(window.dialogs[2].prefilled, Path("x.txtebo"));
    EXPECT_EQ(window.dialogs[3].prefilled, Path("x.txtebo"));
    EXPECT_EQ(test::EntriesOf(dir.Path()), std::vector<std::string> {"x.txtebo"});
    EXPECT_TRUE(window.boxes.empty());
}

TEST_F(WindowFlowTest, UnlockIntoTheSourceItselfLosesNothing)
{
    const Bytes original = test::PatternBytes(250000);
    WriteBytes(Path("doc"), Shifted(original, 59));
    window.QueueAccept(Path("doc"));
    window.QueueAcceptPrefilled();  // the suggestion is the source itself
    flow.Unlock();

    EXPECT_EQ(ReadBytes(Path("doc")), original);
    EXPECT_EQ(test::EntriesOf(dir.Path()), std::vector<std::string> {"doc"});
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_TRUE(window.questions.empty());
}

TEST_F(WindowFlowTest, ACancelledSourceOnFirstUseStillAsksForTheDestination)
{
    WriteBytes(Path("old"), {5});
    window.QueueCancel();
    window.QueueAccept(Path("old"));
    flow.Lock();

    ASSERT_EQ(window.dialogs.size(), 2u);
    EXPECT_EQ(window.dialogs[1].prefilled, "");
    // The empty source cannot be opened; that is said, and nothing is written.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("'' を開けません: ", 0), 0u) << Errors()[0];
    EXPECT_TRUE(window.questions.empty());
    EXPECT_EQ(ReadBytes(Path("old")), Bytes {5});
}

TEST_F(WindowFlowTest, ReplacingAnotherFileIsAsked)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "はい" : "いいえ");
        window = {};
        WriteBytes(Path("plain"), {1});
        WriteBytes(Path("other"), {9, 9});
        window.QueueAccept(Path("plain"));
        window.QueueAccept(Path("other"));
        window.QueueAnswer(yes);
        flow.Lock();

        EXPECT_EQ(window.questions,
                  std::vector<std::string> {"'" + Path("other") + "' は既にあります。置き換えますか?"});
        EXPECT_EQ(ReadBytes(Path("other")), yes ? Bytes {60} : (Bytes {9, 9}));
        EXPECT_EQ(window.notes.empty(), !yes);
        EXPECT_EQ(test::EntriesOf(dir.Path()), (std::vector<std::string> {"other", "plain"}));
    }
}

// Writing into the source itself, by its name or through a link to it, is
// undone by the opposite command: not asked.
TEST_F(WindowFlowTest, WritingIntoTheSourceItselfIsNotAsked)
{
    WriteBytes(Path("doc"), {60});
    ASSERT_EQ(::symlink("doc", Path("link").c_str()), 0);
    window.QueueAccept(Path("doc"));
    window.QueueAcceptPrefilled();
    flow.Unlock();
    window.QueueAccept(Path("link"));
    window.QueueAccept(Path("doc"));
    flow.Lock();

    EXPECT_TRUE(window.questions.empty());
    EXPECT_EQ(ReadBytes(Path("doc")), Bytes {60});
}

TEST_F(WindowFlowTest, ACancelledDestinationTouchesNoFile)
{
    WriteBytes(Path("plain"), {1});
    window.QueueAccept(Path("plain"));
    window.QueueCancel();
    flow.Lock();

    EXPECT_EQ(test::EntriesOf(dir.Path()), std::vector<std::string> {"plain"});
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_TRUE(window.notes.empty());
}

// The note names what was written on one line, and readable: a Shift_JIS
// name from an old Windows archive keeps its bytes and is shown decoded.
TEST_F(WindowFlowTest, TheNoteAndTheQuestionsShowNamesReadable)
{
    WriteBytes(Path("two\nlines"), {1});
    window.QueueAccept(Path("two\nlines"));
    window.QueueAcceptPrefilled();
    flow.Lock();
    EXPECT_EQ(window.notes.back(), "two\\nlinesebo に施錠しました");

    const std::string shiftJis = "\x83"
                                 "e\x83X\x83g.txt";  // テスト.txt
    WriteBytes(Path(shiftJis), {1, 2});
    WriteBytes(Path(shiftJis + "ebo"), {9});
    window.rememberedSource = Path(shiftJis);
    window.QueueAcceptPrefilled();
    window.QueueAcceptPrefilled();
    window.QueueAnswer(true);
    flow.Lock();

    EXPECT_EQ(ReadBytes(Path(shiftJis + "ebo")), Shifted({1, 2}, 59));
    EXPECT_EQ(window.dialogs.back().prefilled, Path(shiftJis + "ebo"));  // the bytes, not their looks
    EXPECT_EQ(window.questions,
              std::vector<std::string> {"'" + dir.Path() + "/テスト.txtebo' は既にあります。置き換えますか?"});
    EXPECT_EQ(window.notes.back(), "テスト.txtebo に施錠しました");
    EXPECT_TRUE(window.boxes.empty());
}

TEST_F(WindowFlowTest, FailuresAreShownAndNothingIsLost)
{
    const struct {
        const char* source;
        const char* destination;
        const char* expectedStart;  // after the folder's name
        int reason;  // the errno the message names; 0: any
    } cases[] = {
        {"missing", "old", "/missing' を開けません: ", ENOENT},
        {"plain/x", "old", "/plain/x' を開けません: ", ENOTDIR},
        {"folder", "old", "/folder' を読み込めません: ", EISDIR},
        {"plain", "folder", "/folder' に書き込めません: ", 0},
        {"plain", "fifo", "/fifo' に書き込めません: ", 0},
    };
    ::mkdir(Path("folder").c_str(), 0700);
    ::mkfifo(Path("fifo").c_str(), 0600);
    WriteBytes(Path("plain"), {1});
    WriteBytes(Path("old"), {5, 6});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source + std::string(" to ") + c.destination);
        window = {};
        window.QueueAccept(Path(c.source));
        window.QueueAccept(Path(c.destination));
        flow.Lock();
        // Replacing "old" is not asked when there is nothing to write it with.
        EXPECT_TRUE(window.questions.empty());
        ASSERT_EQ(Errors().size(), 1u);
        const std::string start = "'" + dir.Path() + c.expectedStart;
        EXPECT_EQ(Errors()[0].rfind(start, 0), 0u) << Errors()[0];
        if (c.reason != 0) {
            EXPECT_EQ(Errors()[0].substr(start.size()), std::strerror(c.reason));
        }
        EXPECT_TRUE(window.notes.empty());
        EXPECT_EQ(ReadBytes(Path("old")), (Bytes {5, 6}));
        EXPECT_EQ(test::EntriesOf(dir.Path()), (std::vector<std::string> {"fifo", "folder", "old", "plain"}));
    }
}

// A temporary file that could not be removed (the removal fails as on a
// network filesystem) is told, though the destination is right.
TEST_F(WindowFlowTest, ATemporaryFileLeftBehindIsTold)
{
    const test::TestFolder folder(test::FolderKind::WithoutUnnamedFiles);
    if (!folder.Available())
        GTEST_SKIP() << "no FUSE here to make a folder without unnamed files";
    WriteBytes(folder / "plain", {1});
    window.QueueAccept(folder / "plain");
    window.QueueAccept(folder / "new");

    // Named through a hard link, as on NFS, whose hidden name then stays.
    test::FailNextCall(test::InjectedCall::Renameat2, EINVAL);
    test::FailNextCall(test::InjectedCall::Unlinkat, EIO);
    flow.Lock();
    test::FailNextCall(test::InjectedCall::Unlinkat, 0);

    EXPECT_EQ(ReadBytes(folder / "new"), Bytes {60});  // 1 + the key, 59
    EXPECT_EQ(window.notes, std::vector<std::string> {"new に施錠しました"});
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("一時ファイル '" + folder.Path() + "/.new.", 0), 0u) << Errors()[0];
    EXPECT_NE(Errors()[0].find("' を消せませんでした"), std::string::npos) << Errors()[0];
    for (const std::string& entry : folder.Entries())
        ::unlink((folder / entry).c_str());
}

// ファイル > 鍵を調べる: the key found is offered for the key field; a
// file that is no locked one is said to be so, and no key offered.
TEST_F(WindowFlowTest, FindingTheKeyOfAFile)
{
    const struct {
        const char* file;
        std::optional<bool> answer;  // none: not asked
        const char* keyAfter;
        const char* question;  // with the file's name after '
        const char* error;
    } cases[] = {
        {"t.ebo", true, "7", "' の鍵はおそらく 7 です (英語のテキスト)。鍵の欄に入れますか?", nullptr},
        {"t.ebo", false, "59", "' の鍵はおそらく 7 です (英語のテキスト)。鍵の欄に入れますか?", nullptr},
        {"r", std::nullopt, "59", nullptr, "' の鍵は推測できませんでした"},
        {"t", std::nullopt, "59", nullptr, "' は施錠されていないようです (英語のテキスト)"},
    };
    test::WriteLockedTextAndNoise(dir.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        window = {};
        window.QueueAccept(Path(c.file));
        if (c.answer)
            window.QueueAnswer(*c.answer);
        flow.FindKey();

        EXPECT_EQ(window.keyText, c.keyAfter);
        EXPECT_EQ(window.questions,
                  c.question ? std::vector<std::string> {"'" + Path(c.file) + c.question}
                             : std::vector<std::string> {});
        EXPECT_EQ(Errors(),
                  c.error ? std::vector<std::string> {"'" + Path(c.file) + c.error} : std::vector<std::string> {});
        EXPECT_EQ(window.quietWorks, 1);  // read on a thread of its own, with no progress window
    }
}

// Before an unlock whose key gives nothing known while another key
// clearly does: unlock with that one, with the typed one, or not at all.
// Nothing is asked when the key fits, or when no key stands out. A file
// that is no locked one is asked about, いいえ writing nothing.
TEST_F(WindowFlowTest, TheKeyIsCheckedBeforeAnUnlock)
{
    const std::string betterKey =
        "' を鍵 59 で開錠すると既知の形式になりません。鍵 7 なら 英語のテキスト になります。どうしますか?";
    const std::string notLocked = "' は施錠されていないようです (英語のテキスト)。開錠しますか?";
    const struct {
        const char* name;
        const char* file;
        const char* key;
        std::optional<int> answer;  // a choice, or 0 for はい and 1 for いいえ
        const char* question;  // after the file's name; none: not asked
        int unlockedWith;  // -1: nothing written
    } cases[] = {
        {"鍵 7 で開錠", "t.ebo", "59", 0, betterKey.c_str(), 7},
        {"鍵 59 のまま開錠", "t.ebo", "59", 1, betterKey.c_str(), 59},
        {"キャンセル", "t.ebo", "59", 2, betterKey.c_str(), -1},
        {"the right key", "t.ebo", "7", std::nullopt, nullptr, 7},
        {"noise", "r", "59", std::nullopt, nullptr, 59},
        {"not locked, はい", "t", "59", 0, notLocked.c_str(), 59},
        {"not locked, いいえ", "t", "59", 1, notLocked.c_str(), -1},
    };
    test::WriteLockedTextAndNoise(dir.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window = {};
        window.keyText = c.key;
        window.QueueAccept(Path(c.file));
        window.QueueAccept(Path("out"));
        if (c.answer)
            window.QueueChoice(*c.answer);
        flow.Unlock();

        EXPECT_EQ(window.questions,
                  c.question ? std::vector<std::string> {"'" + Path(c.file) + c.question}
                             : std::vector<std::string> {});
        if (c.question == betterKey.c_str()) {
            ASSERT_EQ(window.choices.size(), 1u);
            EXPECT_EQ(window.choices[0],
                      (std::array<std::string, 3> {"鍵 7 で開錠", "鍵 59 のまま開錠", "キャンセル"}));
        }
        EXPECT_EQ(Exists(Path("out")), c.unlockedWith >= 0);
        if (c.unlockedWith >= 0) {
            EXPECT_EQ(ReadBytes(Path("out")), Shifted(ReadBytes(Path(c.file)), -c.unlockedWith));
        }
        ::unlink(Path("out").c_str());
    }
}

// A file dropped on 施錠 or 開錠 runs that command with it, the save
// dialog first; elsewhere, the first of the files becomes the source the
// next command offers; a folder elsewhere is not taken.
TEST_F(WindowFlowTest, AFileDropped)
{
    WriteBytes(Path("a.txt"), {1});
    WriteBytes(Path("b.txt"), {2});
    ::mkdir(Path("folder").c_str(), 0700);
    const struct {
        const char* name;
        std::vector<std::string> files;
        DropTarget target;
        const char* suggested;  // empty: no dialog
    } cases[] = {
        {"on 施錠", {Path("a.txt")}, DropTarget::LockButton, "a.txtebo"},
        {"on 開錠", {Path("a.txt")}, DropTarget::UnlockButton, "a.txt"},
        {"elsewhere", {Path("a.txt"), Path("b.txt")}, DropTarget::Elsewhere, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window = {};
        if (*c.suggested)
            window.QueueCancel();
        flow.Drop(c.files, c.target);
        EXPECT_EQ(window.rememberedSource, Path("a.txt"));
        EXPECT_EQ(window.keyText, "59");  // never typed into
        if (c.target == DropTarget::Elsewhere) {
            EXPECT_EQ(window.notes,
                      std::vector<std::string> {"a.txt を次に開くファイルにしました (ほか 1 個は使いません)"});
        }
        if (*c.suggested) {
            ASSERT_EQ(window.dialogs.size(), 1u);  // only the save dialog
            EXPECT_EQ(window.dialogs[0].kind, FileDialogKind::Save);
            EXPECT_EQ(window.dialogs[0].prefilled, Path(c.suggested));
        } else {
            EXPECT_TRUE(window.dialogs.empty());
        }
    }

    window = {};
    flow.Drop({Path("folder")}, DropTarget::Elsewhere);
    EXPECT_EQ(Errors(),
              std::vector<std::string> {"'" + Path("folder") + "' はフォルダーです。ファイルをドロップしてください"});
    EXPECT_TRUE(window.dialogs.empty());
}

// Several files or a folder dropped on a button: each where ebo-cli would
// put it, with no save dialog. The plan and the key checks first; then at
// most two questions, each only where it applies (the keys, then what is in
// the way); then one summary that names each file once, in the error box
// only when something failed. Names in the expectations are relative to
// the scratch folder, '%' standing for it.
TEST_F(WindowFlowTest, ABatch)
{
    const Bytes plain = test::EnglishText();
    struct Case {
        const char* name;
        std::function<void(const std::string& folder)> make;
        std::vector<std::string> dropped;
        DropTarget target;
        const char* keyText;
        std::vector<int> answers;  // choices, or 0 for はい
        std::vector<std::string> questions;
        std::optional<std::string> summary;  // in the information box
        std::optional<std::string> failure;  // in the error box
        std::map<std::string, Bytes> after;  // files and what they hold
    };
    const auto write = [](const std::string& path, const Bytes& bytes) { WriteBytes(path, bytes); };
    const Case cases[] = {
        {"files on 施錠, one already locked",
         [&](const std::string& f) {
             write(f + "/a.txt", {1});
             write(f + "/b.txt", {2});
             write(f + "/c.ebo", {62});
         },
         {"a.txt", "b.txt", "c.ebo"},
         DropTarget::LockButton,
         "59",
         {},
         {},
         "施錠したファイル:\n'%/a.txtebo'\n'%/b.txtebo'\n名前が既に ebo "
         "で終わっているのでスキップしたファイル:\n'%/c.ebo'",
         std::nullopt,
         {{"a.txtebo", {60}}, {"b.txtebo", {61}}, {"c.ebo", {62}}}},
        {"files on 開錠, some not locked",
         [&](const std::string& f) {
             write(f + "/a.txt", {1});
             write(f + "/c.ebo", {62});
         },
         {"a.txt", "c.ebo"},
         DropTarget::UnlockButton,
         "59",
         {},
         {},
         "開錠したファイル:\n'%/c.'\n名前が ebo で終わっていないのでスキップしたファイル:\n'%/a.txt'",
         std::nullopt,
         {{"c.", {3}}, {"a.txt", {1}}}},
        {"destinations there, 置き換える",
         [&](const std::string& f) {
             write(f + "/a.txt", {1});
             write(f + "/b.txt", {2});
             write(f + "/b.txtebo", {9});
             ASSERT_EQ(::symlink("nowhere", (f + "/c.txtebo").c_str()), 0);  // dangling: there all the same
             write(f + "/c.txt", {3});
         },
         {"a.txt", "b.txt", "c.txt"},
         DropTarget::LockButton,
         "59",
         {0},
         {"次のファイルは既にあります:\n'%/b.txtebo'\n'%/c.txtebo'\nどうしますか?"},
         "施錠したファイル:\n'%/a.txtebo'\n置き換えたファイル:\n'%/b.txtebo'\n'%/c.txtebo'",
         std::nullopt,
         {{"a.txtebo", {60}}, {"b.txtebo", {61}}, {"c.txtebo", {62}}}},
        {"destinations there, 既存のファイルはスキップ",
         [&](const std::string& f) {
             write(f + "/a.txt", {1});
             write(f + "/b.txt", {2});
             write(f + "/b.txtebo", {9});
         },
         {"a.txt", "b.txt"},
         DropTarget::LockButton,
         "59",
         {1},
         {"次のファイルは既にあります:\n'%/b.txtebo'\nどうしますか?"},
         "施錠したファイル:\n'%/a.txtebo'\n既にあるのでスキップしたファイル:\n'%/b.txtebo'",
         std::nullopt,
         {{"a.txtebo", {60}}, {"b.txtebo", {9}}}},
        {"destinations there, キャンセル",
         [&](const std::string& f) {
             write(f + "/a.txt", {1});
             write(f + "/b.txtebo", {9});
             write(f + "/b.txt", {2});
         },
         {"a.txt", "b.txt"},
         DropTarget::LockButton,
         "59",
         {2},
         {"次のファイルは既にあります:\n'%/b.txtebo'\nどうしますか?"},
         std::nullopt,
         std::nullopt,
         {{"b.txtebo", {9}}, {"a.txt", {1}}}},
        {"a folder in the way",
         [&](const std::string& f) {
             write(f + "/a.txt", {1});
             write(f + "/b.txt", {2});
             ::mkdir((f + "/b.txtebo").c_str(), 0700);
         },
         {"a.txt", "b.txt"},
         DropTarget::LockButton,
         "59",
         {0},
         {"次の名前にはフォルダーがあるので書き込めません:\n'%/b.txtebo'\nどうしますか?"},
         "施錠したファイル:\n'%/a.txtebo'\nフォルダーがあるので書き込まなかったファイル:\n'%/b.txtebo'",
         std::nullopt,
         {{"a.txtebo", {60}}}},
        // Locked with 59, unlocked with 60 typed: the originals stay whole.
        {"keys that fit nothing, 見つかった鍵で開錠",
         [&](const std::string& f) {
             write(f + "/a.txt", plain);
             write(f + "/a.txtebo", Shifted(plain, 59));
             write(f + "/b.txt", plain);
             write(f + "/b.txtebo", Shifted(plain, 59));
         },
         {"a.txt", "a.txtebo", "b.txt", "b.txtebo"},
         DropTarget::UnlockButton,
         "60",
         {0, 0},
         {"次のファイルは鍵 60 で開錠すると既知の形式になりません:\n'%/a.txtebo' (鍵 59 なら 英語のテキスト)\n'%/"
          "b.txtebo' (鍵 59 なら 英語のテキスト)",
          "次のファイルは既にあります:\n'%/a.txt'\n'%/b.txt'\nどうしますか?"},
         "置き換えたファイル:\n'%/a.txt'\n'%/b.txt'",
         std::nullopt,
         {{"a.txt", plain}, {"b.txt", plain}}},
        {"keys that fit nothing, キャンセル",
         [&](const std::string& f) {
             write(f + "/a.txt", plain);
             write(f + "/a.txtebo", Shifted(plain, 59));
         },
         {"a.txt", "a.txtebo"},
         DropTarget::UnlockButton,
         "60",
         {2},
         {"次のファイルは鍵 60 で開錠すると既知の形式になりません:\n'%/a.txtebo' (鍵 59 なら 英語のテキスト)"},
         std::nullopt,
         std::nullopt,
         {{"a.txt", plain}}},
        {"a file that is no locked one",
         [&](const std::string& f) {
             write(f + "/placebo", plain);
             write(f + "/c.ebo", {62});
         },
         {"placebo", "c.ebo"},
         DropTarget::UnlockButton,
         "59",
         {},
         {},
         "開錠したファイル:\n'%/c.'\n施錠されていないようなのでスキップしたファイル:\n'%/placebo'",
         std::nullopt,
         {{"placebo", plain}, {"c.", {3}}}},
        // A folder: the files below it, one question with their number.
        {"a folder on 施錠",
         [&](const std::string& f) {
             ::mkdir((f + "/folder").c_str(), 0700);
             ::mkdir((f + "/folder/sub").c_str(), 0700);
             write(f + "/folder/a", {1});
             write(f + "/folder/sub/b", {2});
             ASSERT_EQ(::symlink((f + "/elsewhere").c_str(), (f + "/folder/link").c_str()), 0);
         },
         {"folder"},
         DropTarget::LockButton,
         "59",
         {0},
         {"2 個のファイルを施錠します。よろしいですか?"},
         "施錠したファイル:\n'%/folder/aebo'\n'%/folder/sub/bebo'",
         std::nullopt,
         {{"folder/aebo", {60}}, {"folder/sub/bebo", {61}}}},
        // Locking a folder again: the locked files are destinations replaced, not skipped.
        {"a folder locked again",
         [&](const std::string& f) {
             ::mkdir((f + "/folder").c_str(), 0700);
             write(f + "/folder/a", {1});
             write(f + "/folder/aebo", {60});
         },
         {"folder"},
         DropTarget::LockButton,
         "59",
         {0},
         {"1 個のファイルを施錠します。\n次のファイルは既にあります:\n'%/folder/aebo'\nどうしますか?"},
         "置き換えたファイル:\n'%/folder/aebo'",
         std::nullopt,
         {{"folder/aebo", {60}}}},
        // Unlocking a folder says nothing of the files that are no locked ones.
        {"a folder on 開錠",
         [&](const std::string& f) {
             ::mkdir((f + "/folder").c_str(), 0700);
             write(f + "/folder/a", {1});
             write(f + "/folder/bebo", {61});
         },
         {"folder"},
         DropTarget::UnlockButton,
         "59",
         {0},
         {"1 個のファイルを開錠します。よろしいですか?"},
         "開錠したファイル:\n'%/folder/b'",
         std::nullopt,
         {{"folder/b", {2}}, {"folder/a", {1}}}},
        {"nothing to write",
         [&](const std::string& f) {
             write(f + "/c.ebo", {62});
             write(f + "/d.ebo", {63});
         },
         {"c.ebo", "d.ebo"},
         DropTarget::LockButton,
         "59",
         {},
         {},
         std::nullopt,
         "施錠するファイルがありません\n名前が既に ebo で終わっているのでスキップしたファイル:\n'%/c.ebo'\n'%/d.ebo'",
         {{"c.ebo", {62}}}},
    };
    const auto withFolder = [](std::string expected, const std::string& folder) {
        for (std::size_t at = expected.find('%'); at != std::string::npos; at = expected.find('%', at + folder.size()))
            expected.replace(at, 1, folder);
        return expected;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ScratchDirectory scratch;
        const std::string folder = scratch.Path();
        c.make(folder);
        window = {};
        window.keyText = c.keyText;
        for (const int answer : c.answers)
            window.QueueChoice(answer);
        std::vector<std::string> dropped;
        for (const std::string& name : c.dropped)
            dropped.push_back(folder + "/" + name);

        flow.Drop(dropped, c.target);

        std::vector<std::string> questions;
        for (const std::string& question : c.questions)
            questions.push_back(withFolder(question, folder));
        EXPECT_EQ(window.questions, questions);
        std::vector<ScriptedWindow::ShownBox> boxes;
        if (c.summary)
            boxes.push_back({ScriptedWindow::ShownBox::Information, withFolder(*c.summary, folder)});
        if (c.failure)
            boxes.push_back({ScriptedWindow::ShownBox::Error, withFolder(*c.failure, folder)});
        ASSERT_EQ(window.boxes.size(), boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(window.boxes[i].kind, boxes[i].kind);
            EXPECT_EQ(window.boxes[i].text, boxes[i].text);
        }
        for (const auto& [name, bytes] : c.after)
            EXPECT_EQ(ReadBytes(folder + "/" + name), bytes) << name;
        EXPECT_TRUE(window.dialogs.empty());
        EXPECT_LE(window.workLines.size(), 2u);  // the check, then the work: one progress window each
        EXPECT_EQ(window.UnusedAnswers(), 0u);
    }
}

// The three-way questions offer their answers, the safe one last.
TEST_F(WindowFlowTest, TheBatchQuestionsOfferTheirAnswers)
{
    WriteBytes(Path("a.txt"), {1});
    WriteBytes(Path("a.txtebo"), {2});
    window.QueueChoice(2);
    flow.Drop({Path("a.txt"), Path("b.txt")}, DropTarget::LockButton);
    ASSERT_EQ(window.choices.size(), 1u);
    EXPECT_EQ(window.choices[0], (std::array<std::string, 3> {"置き換える", "既存のファイルはスキップ", "キャンセル"}));
}

// A cancel drops the file at work, its destination as it was, and keeps
// the ones before it; the summary says which is which, and a file that
// had no destination was not locked.
TEST_F(WindowFlowTest, ACancelAmongSeveralFiles)
{
    WriteBytes(Path("a.txt"), {1});
    ::mkfifo(Path("fifo").c_str(), 0600);  // nobody writes: the work waits there
    WriteBytes(Path("z.txt"), {3});
    window.whileWorking = [](Work& work) {
        while (!work.Finished() && work.Line().rfind("(2/3) fifo を施錠しています", 0) != 0)
            std::this_thread::yield();
        work.Cancel();
    };
    flow.Drop({Path("a.txt"), Path("fifo"), Path("z.txt")}, DropTarget::LockButton);

    const std::string folder = dir.Path();
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].kind, ScriptedWindow::ShownBox::Information);
    EXPECT_EQ(window.boxes[0].text,
              "キャンセルしました。'" + folder + "/fifo' は施錠しませんでした。\n施錠したファイル:\n'" + folder +
                  "/a.txtebo'\nキャンセルしたので書き込まなかったファイル:\n'" + folder + "/z.txtebo'");
    EXPECT_EQ(test::EntriesOf(folder), (std::vector<std::string> {"a.txt", "a.txtebo", "fifo", "z.txt"}));
    EXPECT_EQ(window.notes, std::vector<std::string> {"1 個のファイルを施錠しました"});
}

// Closing the window, ending the program or a signal while work runs: the
// work is cancelled and undone, nothing is told, and the window leaves
// once the command returns.
TEST_F(WindowFlowTest, LeavingWhileWorkRuns)
{
    const struct {
        const char* name;
        std::function<void(WindowFlow&)> leave;
        Departure::Kind expected;
        int signal;
    } cases[] = {
        {"the close box", [](WindowFlow& f) { EXPECT_FALSE(f.MayClose()); }, Departure::CloseWindow, 0},
        {"ファイル > 終了", [](WindowFlow& f) { EXPECT_EQ(f.Exit().kind, Departure::Stay); }, Departure::ExitProgram,
         0},
        {"SIGUSR1", [](WindowFlow& f) { EXPECT_EQ(f.EndBySignal(SIGUSR1).kind, Departure::Stay); },
         Departure::DieOfSignal, SIGUSR1},
    };
    ::mkfifo(Path("fifo").c_str(), 0600);  // nobody writes: the work waits
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window = {};
        window.whileWorking = [&](Work&) {
            EXPECT_TRUE(flow.Busy());
            c.leave(flow);
            // Nothing else starts meanwhile.
            EXPECT_EQ(flow.Lock().kind, Departure::Stay);
        };
        window.QueueAccept(Path("fifo"));
        window.QueueAccept(Path("new"));
        const Departure departure = flow.Lock();

        EXPECT_EQ(departure.kind, c.expected);
        EXPECT_EQ(departure.signal, c.signal);
        EXPECT_FALSE(flow.Busy());
        EXPECT_EQ(test::EntriesOf(dir.Path()), std::vector<std::string> {"fifo"});
        EXPECT_TRUE(window.boxes.empty());
        EXPECT_TRUE(window.notes.empty());
        EXPECT_EQ(window.dialogs.size(), 2u);  // the lock's own
    }
    // With nothing at work, each leaves at once; INT, HUP and TERM by closing the window.
    EXPECT_TRUE(flow.MayClose());
    EXPECT_EQ(flow.Exit().kind, Departure::ExitProgram);
    EXPECT_EQ(flow.EndBySignal(SIGTERM).kind, Departure::CloseWindow);
    const Departure usr1 = flow.EndBySignal(SIGUSR1);
    EXPECT_EQ(usr1.kind, Departure::DieOfSignal);
    EXPECT_EQ(usr1.signal, SIGUSR1);
}

}  // namespace
}  // namespace ebo
