// dbcompact: compacts, copies or converts a play-list database, as the maintenance tool asks.
// Exit status 0 when the work is done; otherwise a message on the standard error stream and
// the status of Failure.h. What the maintenance tool reads besides is on the standard output
// (Report.h).
#include "Arguments.h"
#include "Failure.h"
#include "Maintenance.h"
#include "PlaySchema.h"
#include "Report.h"
#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace dbcompact;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::optional<Request> request = ParseArguments(arguments);
    if (!request) {
        std::cerr << kUsage;
        return ExitUsage;
    }
    try {
        switch (request->work) {
        case Work::CompactInPlace:
            if (std::optional<Repair> repair = CompactInPlace(request->source))
                WriteRepair(std::cout, *repair);
            break;
        case Work::CompactInto:
            CompactInto(request->source, request->target);
            break;
        case Work::Convert:
            ConvertInto(request->source, request->target, PlaySchemaScript());
            break;
        }
    } catch (const Failure& failure) {
        WriteFault(std::cout, failure);
        std::cerr << "dbcompact: " << failure.what() << '\n';
        return failure.status();
    } catch (const std::exception& error) {
        std::cerr << "dbcompact: " << error.what() << '\n';
        return ExitFailed;
    }
    return ExitDone;
}
