// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/FormLook.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ebo {

QFont FormFont()
{
    static const QString family = QStringLiteral("ＭＳ Ｐゴシック");
    static const bool substituted = [] {
        // The proportional Gothics of the font packages ebo depends on
        // (fonts-ipafont-gothic, fonts-noto-cjk, and those that provide
        // fonts-japanese-gothic), in that order.
        QFont::insertSubstitutions(family,
                                   {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                                    QStringLiteral("IPAexGothic"), QStringLiteral("VL PGothic"),
                                    QStringLiteral("TakaoPGothic")});
        return true;
    }();
    Q_UNUSED(substituted);

    QFont font(family);
    font.setPixelSize(12);
    return font;
}

namespace {

// The frame is known only after the window manager has framed the window,
// so the inside is shrunk by it then, once.
class OuterSizeKeeper : public QObject {
public:
    OuterSizeKeeper(QWidget* window, const QSize& outerSize)
        : QObject(window)
        , window_(window)
        , outerSize_(outerSize)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched != window_ || (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize))
            return false;
        const QSize frame = window_->frameGeometry().size() - window_->geometry().size();
        if (frame.width() > 0 || frame.height() > 0) {
            window_->removeEventFilter(this);
            window_->resize(outerSize_ - frame);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    QSize outerSize_;
};

class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        static_cast<QAbstractButton*>(watched)->animateClick();
        return true;
    }
};

// Room left below and right of the lowest and rightmost control.
constexpr int ContentMargin = 4;

// The designed outer size leaves room for a frame of a certain size; a
// thicker frame, or client-side decorations, must not cut the designed
// controls off: the inside never gets smaller than they need.
void KeepDesignedControlsInside(QWidget* window)
{
    auto* mainWindow = qobject_cast<QMainWindow*>(window);
    QWidget* content = mainWindow ? mainWindow->centralWidget() : window;
    const QRect controls = content->childrenRect();
    content->setMinimumSize(controls.right() + 1 + ContentMargin, controls.bottom() + 1 + ContentMargin);
}

}  // namespace

QPoint PlaceOnScreen(const QPoint& designed, const QSize& outerSize, const QRect& available)
{
    const int x = std::max(available.left(), std::min(designed.x(), available.right() + 1 - outerSize.width()));
    const int y = std::max(available.top(), std::min(designed.y(), available.bottom() + 1 - outerSize.height()));
    return {x, y};
}

void PressFocusedButtonOnEnter(QWidget* window)
{
    auto* filter = new EnterPressesButton(window);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->installEventFilter(filter);
}

void ApplyFormLook(QWidget* window, const QString& iconResource, const QPoint& position)
{
    const QScreen* screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // For a top-level window, this places the frame.
    window->move(screen ? PlaceOnScreen(position, window->size(), screen->availableGeometry()) : position);
    KeepDesignedControlsInside(window);
    new OuterSizeKeeper(window, window->size());

    const QFont font = FormFont();
    window->setFont(font);
    // Menus are windows of their own and do not inherit the font.
    for (QMenu* menu : window->findChildren<QMenu*>())
        menu->setFont(font);
    window->setWindowIcon(QIcon(iconResource));
    // Lets tools and tests tell the windows apart on X11, where the titles
    // of the program's boxes are all the same.
    window->setWindowRole(window->objectName());
}

}  // namespace ebo
