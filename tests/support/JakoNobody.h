#pragma once
// Work done as an ordinary user, for the tests of what such a user meets (a database file
// or its log files that cannot be written): the test runs as root and the work runs in a
// child process that has become the user "nobody". Where the test cannot change its user
// (not root, no such user) the work is not done and the caller skips.
#include <QByteArray>
#include <QChar>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

inline const passwd* uzytkownikNobody()
{
    const passwd* nobody = ::getpwnam("nobody");
    return ::geteuid() == 0 ? nobody : nullptr;
}

// Gives `path` (a test's own folder or file) to the user nobody.
inline bool oddajNobody(const QString& path)
{
    const passwd* nobody = uzytkownikNobody();
    return nobody && ::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}

namespace detail {

inline bool zostanNobody()
{
    const passwd* nobody = uzytkownikNobody();
    return nobody && ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0
           && ::geteuid() != 0;
}

} // namespace detail

// Runs `fn` in a child process as nobody and gives back the lines it returned; nullopt
// where the test cannot change its user.
inline std::optional<QStringList> jakoNobody(const std::function<QStringList()>& fn)
{
    int rura[2];
    if (!uzytkownikNobody() || ::pipe(rura) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        ::close(rura[0]);
        int kod = 99; // could not become another user
        if (detail::zostanNobody()) {
            QStringList wynik;
            try {
                wynik = fn();
            } catch (const std::exception& e) { // never back into the test runner of the child
                wynik = QStringList{QStringLiteral("wyjątek: ") + QString::fromUtf8(e.what())};
            }
            const QByteArray tekst = wynik.join(QChar(0x1f)).toUtf8();
            [[maybe_unused]] const auto n = ::write(rura[1], tekst.constData(), std::size_t(tekst.size()));
            kod = 0;
        }
        ::close(rura[1]);
        ::_exit(kod);
    }
    ::close(rura[1]);
    QByteArray tekst;
    char bufor[4096];
    for (ssize_t n; (n = ::read(rura[0], bufor, sizeof bufor)) > 0;)
        tekst.append(bufor, n);
    ::close(rura[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(tekst).split(QChar(0x1f));
}

// Another copy of the program, as nobody, in a process of its own that shares nothing of
// SQLite with the test: `otworz` opens what it keeps open (a database, so that its log
// files stay beside it) and returns what holds it; it is let go when this is destroyed.
class InnyProces {
public:
    template <class Otworz>
    explicit InnyProces(Otworz otworz)
    {
        int gotowy[2];
        if (!uzytkownikNobody() || ::pipe(gotowy) != 0)
            return;
        if (::pipe(koniec_) != 0) {
            ::close(gotowy[0]);
            ::close(gotowy[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(gotowy[0]);
            ::close(koniec_[1]);
            if (detail::zostanNobody()) {
                const auto trzymane = otworz();
                [[maybe_unused]] const auto n = ::write(gotowy[1], "1", 1);
                char c;
                [[maybe_unused]] const auto m = ::read(koniec_[0], &c, 1); // until let go
            }
            ::_exit(0);
        }
        ::close(gotowy[1]);
        ::close(koniec_[0]);
        char c = 0;
        gotowy_ = pid_ > 0 && ::read(gotowy[0], &c, 1) == 1;
        ::close(gotowy[0]);
    }
    ~InnyProces()
    {
        if (pid_ <= 0)
            return;
        ::close(koniec_[1]);
        ::waitpid(pid_, nullptr, 0);
    }
    InnyProces(const InnyProces&) = delete;
    InnyProces& operator=(const InnyProces&) = delete;
    // True once the other process holds what it opened.
    bool gotowy() const { return gotowy_; }

private:
    pid_t pid_ = -1;
    int koniec_[2] = {-1, -1};
    bool gotowy_ = false;
};

} // namespace testsupport
