#pragma once

// An open edit panel that re-reads its control when a value it shows was
// changed elsewhere (a snapshot clamp, a button action). The main window
// keeps the registered observers; it never owns them.
class IObserver
{
public:
    virtual void Notify() = 0;

protected:
    ~IObserver() = default;
};
