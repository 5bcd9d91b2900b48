// The libcurl functions the client uses, each looked up in the library on its first call. Without the
// library no transfer can start: curl_multi_init gives nothing and every download fails with a reason.
#define CURL_DISABLE_TYPECHECK // the checking macros would rename the functions defined here
#include "platform/net/curl_late.h"

#include <curl/curl.h>

#include <cstdarg>

#include "platform/core/late_library.h"

namespace {
core::LateLibrary& curl()
{
    static core::LateLibrary library("libcurl.so.4");
    return library;
}
} // namespace

#define TY_CURL(Return, name, params, args, missing)                                                                   \
    extern "C" Return name params                                                                                      \
    {                                                                                                                  \
        static const auto call = curl().function(&name, #name);                                                        \
        if (!call)                                                                                                     \
            return missing;                                                                                            \
        return call args;                                                                                              \
    }

TY_CURL(CURLcode, curl_global_init, (long flags), (flags), CURLE_FAILED_INIT)
TY_CURL(CURL*, curl_easy_init, (void), (), nullptr)
TY_CURL(void, curl_easy_cleanup, (CURL * easy), (easy), void())
TY_CURL(CURLcode, curl_easy_pause, (CURL * easy, int bitmask), (easy, bitmask), CURLE_FAILED_INIT)
TY_CURL(const char*, curl_easy_strerror, (CURLcode code), (code), "libcurl is not installed")
TY_CURL(CURLM*, curl_multi_init, (void), (), nullptr)
TY_CURL(CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi), CURLM_BAD_HANDLE)
TY_CURL(CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* easy), (multi, easy), CURLM_BAD_HANDLE)
TY_CURL(CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* easy), (multi, easy), CURLM_BAD_HANDLE)
TY_CURL(CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running), CURLM_BAD_HANDLE)
TY_CURL(CURLMcode, curl_multi_poll,
        (CURLM * multi, struct curl_waitfd extra[], unsigned int extraCount, int timeoutMs, int* ready),
        (multi, extra, extraCount, timeoutMs, ready), CURLM_BAD_HANDLE)
TY_CURL(CURLMcode, curl_multi_wakeup, (CURLM * multi), (multi), CURLM_BAD_HANDLE)
TY_CURL(CURLMsg*, curl_multi_info_read, (CURLM * multi, int* left), (multi, left), nullptr)

// The two with a variable argument: one value each, whose type the option's number tells (as libcurl
// itself reads it).
extern "C" CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...)
{
    static const auto call = curl().function(&curl_easy_setopt, "curl_easy_setopt");
    if (!call)
        return CURLE_FAILED_INIT;
    va_list value;
    va_start(value, option);
    CURLcode code;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        code = call(easy, option, va_arg(value, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        code = call(easy, option, va_arg(value, curl_off_t));
    else // a pointer to data, a callback or a blob
        code = call(easy, option, va_arg(value, void*));
    va_end(value);
    return code;
}

extern "C" CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...)
{
    static const auto call = curl().function(&curl_easy_getinfo, "curl_easy_getinfo");
    if (!call)
        return CURLE_FAILED_INIT;
    va_list value;
    va_start(value, info);
    void* where = va_arg(value, void*); // every CURLINFO takes a pointer to where the answer goes
    va_end(value);
    return call(easy, info, where);
}

namespace net {

void preloadCurl() { curl().preload(); }

bool curlOpened() { return curl().opened(); }

} // namespace net
