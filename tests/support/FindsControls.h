#pragma once

#include <gtest/gtest.h>

#include <QAnyStringView>
#include <QString>
#include <QWidget>

// For fixtures that drive windows: child<T>(form, name) is the window's control of that object
// name; a missing one fails the test, and the caller gets null.
struct FindsControls
{
    template <class T>
    static T* child(const QWidget& form, QAnyStringView name)
    {
        const QString wanted = name.toString();
        T* w = form.findChild<T*>(wanted);
        EXPECT_NE(w, nullptr) << wanted.toStdString();
        return w;
    }
};
