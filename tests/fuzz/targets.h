#pragma once

#include <span>

#include <QByteArrayList>

#include "support/installation.h"

// An installation without a display that takes one arbitrary input after another. Whatever a run
// throws is a fault.
//
// An input may name any path, so only inputs known to be harmless may run outside the sandbox of
// scripts/fuzz.
class FuzzSite : public Installation {
public:
    FuzzSite();

    // Capture lines. One that starts with ">" is readable, which a fuzzer can vary far better than
    // hexadecimal: its parameters are plain and separated by "|".
    void Capture(const QByteArray& input);
    // The kind of an element in one byte, and then its record.
    void Record(const QByteArray& input);
    // A template in the form of Capture, a line "====", and a merge file.
    void Merge(const QByteArray& input);
    void CommandLine(const QByteArray& input);

private:
    void TestBody() override {}
    void StartAfresh();

    int runs_ = 0;
};

struct FuzzTarget {
    const char* name;
    void (FuzzSite::*run)(const QByteArray&);
    // Sound inputs to start from. It needs an installation in force.
    QByteArrayList (*seeds)();
};

std::span<const FuzzTarget> FuzzTargets();
