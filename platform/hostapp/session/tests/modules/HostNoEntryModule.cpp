// A module without an entry point: the loader maps it and sends it nothing. Linked against the
// test module, it also shows that an entry point found in a library a module links against is not
// taken for the module's own.

extern "C" int hostNoEntryModuleMarker() {
    return 1;
}
