#pragma once

#include <vector>

#include <QByteArrayList>
#include <QMargins>
#include <QSize>

#include "platform/print_device.h"

// What a queue says about itself. Lengths are in hundredths of a millimetre, as CUPS has them.
struct CupsCapabilities {
    // A sheet as it is fed.
    struct Medium {
        enum Kind {
            Listed,
            Custom,
            StandIn,  // the default sheet, for a form that the queue does not take
        };
        QSize size;
        QMargins margins;
        Kind kind = Listed;
    };
    struct Source {
        PaperBin bin;
        QByteArray keyword;
    };

    // Throws RunError when the scheduler does not answer for the queue.
    static CupsCapabilities Of(const QString& queue);

    Medium MediumFor(const PaperForm& form) const;
    // The supported resolution that a quality stands for, in dots an inch.
    int ResolutionFor(int quality) const;

    PrintSettings defaults;
    Medium default_medium;
    std::vector<Medium> media;
    QSize smallest_custom, largest_custom;  // invalid when only listed sizes are taken
    QMargins custom_margins;
    std::vector<Source> sources;
    bool duplex = false;
    std::vector<int> resolutions;
    int default_resolution = 600;
};

// The "sides" keywords of the duplex modes 1 to 3.
inline const QByteArrayList kCupsSides = {"one-sided", "two-sided-long-edge",
                                          "two-sided-short-edge"};
