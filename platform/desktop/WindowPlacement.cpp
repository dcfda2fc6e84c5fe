/*
 * Places top-level windows by their frame, either centred on the free area of a screen or at the
 * bounds a design gives.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The whole frame is centred within the available area, which leaves out panels and docks.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void SetDesignBounds(QWidget* window, const QRect& frame)
{
    // setGeometry() would give the client area's place; move() gives the frame's.
    window->resize(frame.size());
    window->move(frame.topLeft());
}
