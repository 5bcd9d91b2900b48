// Built as a libcurl.so.4 that has none of libcurl's functions, for net_without_libcurl: found first
// through LD_LIBRARY_PATH, it stands for a system where libcurl is missing or broken.
extern "C" int ty_not_libcurl() { return 0; }
