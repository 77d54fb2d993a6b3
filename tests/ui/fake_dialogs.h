#pragma once
// Stands in for the modal dialogs in GUI tests: answers file names and colours from queues
// (an empty queue answers as a cancel) and records every request and message.

#include "ui/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class FakeDialogs : public kvd::ui::Dialogs {
public:
    QStringList openNames;
    QStringList saveNames;
    QList<std::optional<int>> colors;

    QList<kvd::ui::FileRequest> openRequests;
    QList<kvd::ui::FileRequest> saveRequests;
    QList<int> initialColors;
    QStringList messages;
    QList<kvd::ui::MessageKind> messageKinds;

    QString OpenFileName(QWidget*, const kvd::ui::FileRequest& request) override {
        openRequests << request;
        return openNames.isEmpty() ? QString() : openNames.takeFirst();
    }

    QString SaveFileName(QWidget*, const kvd::ui::FileRequest& request) override {
        saveRequests << request;
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
    }

    std::optional<int> PickColor(QWidget*, int initialColor) override {
        initialColors << initialColor;
        return colors.isEmpty() ? std::nullopt : colors.takeFirst();
    }

    void ShowMessage(QWidget*, const QString& text, kvd::ui::MessageKind kind) override {
        messages << text;
        messageKinds << kind;
    }
};

// Puts a FakeDialogs in place for the lifetime of the object.
class ScopedFakeDialogs {
public:
    ScopedFakeDialogs() { kvd::ui::SetAppDialogs(&dialogs); }
    ~ScopedFakeDialogs() { kvd::ui::SetAppDialogs(nullptr); }
    ScopedFakeDialogs(const ScopedFakeDialogs&) = delete;
    ScopedFakeDialogs& operator=(const ScopedFakeDialogs&) = delete;

    FakeDialogs dialogs;
};
