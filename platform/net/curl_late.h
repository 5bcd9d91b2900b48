#pragma once
// libcurl is opened when the first download starts, not at process start (see
// platform/core/late_library.h): curl_late.cpp defines the curl functions the client calls.
namespace net {

// Starts opening libcurl on a thread of its own.
void preloadCurl();
// libcurl's opening has finished (opened or not); never waits.
bool curlOpened();

} // namespace net
