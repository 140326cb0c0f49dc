#pragma once

#include <optional>
#include <vector>

#include <QString>

inline constexpr int kPaperA4 = 9;
inline constexpr int kPaperUserDefined = 256;

// A named paper size, as it is fed in portrait orientation.
struct PaperForm {
    QString name;
    int width = 0;  // thousandths of a millimetre
    int height = 0;
    int code = kPaperUserDefined;  // 1 to 41 for the standard sizes

    bool operator==(const PaperForm&) const = default;
};

// The spooler's forms: the standard sizes, then the ones this user added.
namespace paper_forms {

// The values are the error codes shown to the user.
enum class Result {
    Done = 0,
    AccessDenied = 5,
    NameTaken = 80,
    BuiltIn = 87,
    InvalidName = 1902,
    InvalidSize = 1903,
};

std::vector<PaperForm> All();
std::optional<PaperForm> Standard(int code);
// Without regard to case.
std::optional<PaperForm> Find(const QString& name);
// Whether a sheet can have this side, in thousandths of a millimetre.
bool IsValidSide(int length);

Result Add(const QString& name, int width, int height);
Result Remove(const QString& name);

}  // namespace paper_forms
