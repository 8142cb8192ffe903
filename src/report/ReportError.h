#pragma once
// The one error of the report engine: a layout that cannot be printed as written (an unknown
// column, item address or mask, two items of one name, an item outside its section, data of
// the wrong shape for the layout). The message names the report, the section, the item and
// the column concerned, so the fault is found without a debugger. The print sequence shows it
// through the dialog layer; the engine never prints a blank in place of such a fault.
#include <QString>
#include <stdexcept>

namespace report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace report
