#pragma once

#include <initializer_list>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>

// One line of a capture file or template, split once: "WORD:,<hex>,<hex>". It refers to the bytes
// it was made from.
class CaptureLine {
public:
    // Nothing for a line without ":".
    static std::optional<CaptureLine> Parse(QByteArrayView line);
    // The line for a word and its parameters, without a line end.
    static QByteArray Compose(QByteArrayView word, std::initializer_list<QString> parameters = {});

    QByteArrayView Word() const { return word_; }

    // Parameters count from 1; a missing one is empty, and "True" reads as "-1".
    QByteArray Bytes(int n) const;
    QString Text(int n) const;

    // The number the parameter starts with. What does not fit throws RunError.
    double Number(int n) const;
    float Single(int n) const;
    int Integer(int n) const;
    int Long(int n) const;
    bool Flag(int n) const { return Number(n) != 0; }
    // Throws RunError unless the whole parameter is a number.
    double StrictNumber(int n) const;

private:
    // No command takes more.
    static constexpr int kMostParameters = 8;

    QByteArrayView word_;
    QVarLengthArray<QByteArrayView, kMostParameters> fields_;
};
