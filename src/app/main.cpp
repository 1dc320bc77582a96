/*
 * Runs the program within the application object's lifetime and returns its exit code.
 */
#include "app/startup.h"

#include "platform/failure.h"

int main(int argc, char *argv[])
{
    platform::Application app(argc, argv);
    return app::run(app);
}
