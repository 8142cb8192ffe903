#pragma once
// The one error of the data layer: a failed statement or a program error in the use of
// a recordset (reading with no current row, an unknown field name, opening an open
// recordset, restoring a dead bookmark). It carries the statement when there is one.
// Caught once at the window boundary and shown through the dialog layer.
#include <QString>
#include <stdexcept>

namespace db {

class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message, const QString& statement = {})
        : std::runtime_error(message.toStdString()), message_(message), statement_(statement)
    {
    }
    const QString& message() const { return message_; }
    const QString& statement() const { return statement_; }

private:
    QString message_;
    QString statement_;
};

} // namespace db
