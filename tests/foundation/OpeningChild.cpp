// Opens the database named on the command line as the program opens it, as one of several
// programs started at once: it writes "ready", waits for a line on its input, opens the file
// (its upgrade included) and writes "opened". A program that cannot open it ends without that
// line; the reason is on its error output.
#include "ChildProcess.h"

#include "foundation/Dialogue.h"
#include "foundation/modCommon.h"
#include "platform/core/ProgramServices.h"

#include <QTemporaryDir>

#include <iostream>
#include <string>

namespace {

// Every box goes to the error output and answers as if closed.
class ErrorOutput : public Dialogue
{
public:
    std::optional<QString> Ask(const Input&) override { return std::nullopt; }
    QString Choose(const FileChoice&) override { return QString(); }

protected:
    int ShowNote(const Outcome::Note& note) override
    {
        std::cerr << note.text.toStdString() << std::endl;
        return BoxCodes::Cancel;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    QTemporaryDir folder;
    ProgramServices::setProgramFolder(folder.path());
    ErrorOutput boxes;
    Dialogue::install(&boxes);
    modCommon::setLoginDialog([] { return 0; });
    ChildProcess::report("ready");
    std::string go;
    std::getline(std::cin, go);
    modCommon::OpenDatabases(QString::fromLocal8Bit(argv[1]));
    ChildProcess::report("opened");
    return 0;
}
