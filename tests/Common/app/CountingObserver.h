#pragma once

#include "Common/app/IObserver.h"

// An edit panel's stand-in that counts how often it was told.
struct CountingObserver : IObserver
{
    void Notify() override { ++Count; }
    int Count = 0;
};
