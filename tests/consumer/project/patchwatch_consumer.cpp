// Uses the installed library the way a host program does, and checks that it brought in no windowing.
#include <patchwatch/ZTChkUpdFacade.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    ZTChkUpdFacade facade;
    facade.SetUpdateDir(argc > 1 ? argv[1] : "/nonexistent/");
    facade.SetTargetDir(argc > 1 ? argv[1] : "/nonexistent/");
    // The target folder holds no program to start afterwards, so none is given.
    bool ok = std::strcmp(facade.GetStartExe(), "") == 0 && facade.DeletePatch() && !facade.Uninstall();
    if (dlopen("libQt6Widgets.so.6", RTLD_NOW | RTLD_NOLOAD)) {
        std::puts("consumer: the library loaded Qt Widgets");
        ok = false;
    }
    std::printf("consumer: %s\n", ok ? "ok" : "unexpected result");
    return ok ? 0 : 1;
}
