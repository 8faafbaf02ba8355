// The shared libcurl handles and worker threads of one component's transfers.
#include "Platform/Framework/WebRequest/HttpSession.h"
#include "Platform/Framework/GameFrameworkLog.h"

#include "Platform/Tasks/ThreadPool.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>

namespace Platform::Framework {

namespace {

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("libcurl could not be initialised");
        }
    });
}

// Worker threads of a session, in each lane: file reads and look-ups; writes and syncs of
// downloads (more would only wait on the same disk).
constexpr unsigned kWorkerThreads = 4;

} // namespace

HttpSession::HttpSession()
{
    globalInit();
    m_Multi = curl_multi_init();
    m_Share = curl_share_init();
    if (!m_Multi || !m_Share) {
        if (m_Multi) {
            curl_multi_cleanup(m_Multi);
        }
        if (m_Share) {
            curl_share_cleanup(m_Share);
        }
        throw std::runtime_error("libcurl could not make its multi and share handles");
    }
    // All on the main thread: no lock functions are needed.
    curl_share_setopt(m_Share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(m_Share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(m_Share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
}

HttpSession::~HttpSession()
{
    // The transfers went first (each holds the session); their jobs saw their stop flags.
    m_Readers.reset();
    m_Writers.reset();
    curl_multi_cleanup(m_Multi);
    curl_share_cleanup(m_Share);
}

void HttpSession::Perform()
{
    // With no transfer on it, libcurl has nothing to move on and no message to tell.
    if (m_Attached.empty()) {
        return;
    }
    int running = 0;
    CURLMcode mc = curl_multi_perform(m_Multi, &running);
    if (mc != CURLM_OK) {
        Platform::Framework::GameFrameworkLog::Error(std::string("libcurl failed to move transfers on: ") +
                                                     curl_multi_strerror(mc));
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_Multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        char* user = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &user);
        const CURLcode result = msg->data.result;
        if (user) {
            // The listener takes its handle off the multi handle (which ends msg's life).
            static_cast<Listener*>(static_cast<void*>(user))->OnCurlDone(result);
        } else {
            Remove(msg->easy_handle);
        }
    }
}

void HttpSession::Post(std::function<void()> job, Lane lane)
{
    auto& pool = lane == Lane::Read ? m_Readers : m_Writers;
    if (!pool) {
        pool = std::make_unique<Platform::Tasks::ThreadPool>(kWorkerThreads);
    }
    pool->Post(std::move(job));
}

void HttpSession::Add(CURL* easy)
{
    CURLMcode mc = curl_multi_add_handle(m_Multi, easy);
    if (mc != CURLM_OK) {
        throw std::runtime_error(std::string("libcurl could not start a transfer: ") + curl_multi_strerror(mc));
    }
    m_Attached.push_back(easy);
}

void HttpSession::Remove(CURL* easy)
{
    curl_multi_remove_handle(m_Multi, easy);
    if (auto it = std::find(m_Attached.begin(), m_Attached.end(), easy); it != m_Attached.end()) {
        m_Attached.erase(it);
    }
}

} // namespace Platform::Framework
