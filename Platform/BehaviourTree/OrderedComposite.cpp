// OrderedComposite: the walk over the children shared by selector, sequence and random selector.
#include "Platform/BehaviourTree/OrderedComposite.h"

#include "Platform/BehaviourTree/Clock.h"

#include <numeric>

namespace Platform::BehaviourTree {

namespace {
// Walks the children by position in m_Order, starting the next one each time DoChildStopped
// reports an end that does not finish the walk. Children that end inside their own Start make next
// and DoChildStopped call each other, so a whole walk can pass within one Start. A condition's
// request is parked in m_Resume, and the stopped child's report then decides where the walk goes.
constexpr int kNoResume = -1;
constexpr int kAbort = -2;
} // namespace

OrderedComposite::OrderedComposite(std::string name, std::vector<std::shared_ptr<Node>> children, bool endsOn)
    : Composite(std::move(name), std::move(children)), m_EndsOn(endsOn)
{
}

void OrderedComposite::order(std::vector<size_t>& order)
{
    order.resize(m_Children.size());
    std::iota(order.begin(), order.end(), size_t{0});
}

void OrderedComposite::DoStart()
{
    order(m_Order);
    // One before the first position, because next increments before it starts a child.
    m_Current = -1;
    m_Resume = kNoResume;
    next();
}

void OrderedComposite::next()
{
    ++m_Current;
    if (IsStopRequested() || m_Current >= static_cast<int>(m_Order.size())) {
        Stopped(IsStopRequested() ? false : !m_EndsOn);
        return;
    }
    m_Children[m_Order[static_cast<size_t>(m_Current)]]->Start();
}

void OrderedComposite::DoStop()
{
    if (m_Current >= 0 && m_Current < static_cast<int>(m_Order.size())) {
        auto& running = m_Children[m_Order[static_cast<size_t>(m_Current)]];
        if (running->IsActive()) {
            running->Stop();
            return;
        }
    }
    // With no child running, no report will arrive, so the composite ends itself.
    Stopped(false);
}

void OrderedComposite::DoChildStopped(Node& /*child*/, bool success)
{
    const int resume = m_Resume;
    m_Resume = kNoResume;
    if (IsStopRequested()) {
        Stopped(false);
    } else if (resume >= 0) {
        // next adds the 1 back: for a condition at position 0, m_Current becomes -1 and the walk
        // starts again at 0.
        m_Current = resume - 1;
        next();
    } else if (resume == kAbort) {
        Stopped(false);
    } else if (success == m_EndsOn) {
        // A sequence (m_EndsOn false) ends here on a failure; successes lead to next, which
        // reports !m_EndsOn, true, after the last child.
        Stopped(success);
    } else {
        next();
    }
}

void OrderedComposite::StopLowerPriorityChildrenForChild(Node& child, bool immediateRestart)
{
    // Priority is the position in this run's order, which a shuffle makes differ from the list
    // index.
    int position = -1;
    for (size_t i = 0; i < m_Order.size(); ++i) {
        if (m_Children[m_Order[i]].get() == &child) {
            position = static_cast<int>(i);
            break;
        }
    }
    if (position < 0) {
        return;
    }
    for (size_t i = static_cast<size_t>(position) + 1; i < m_Order.size(); ++i) {
        auto& later = m_Children[m_Order[i]];
        if (later->IsActive()) {
            // Stored before Stop, because the child may end inside that call and DoChildStopped
            // reads m_Resume then.
            m_Resume = immediateRestart ? position : kAbort;
            later->Stop();
            return;
        }
    }
}

void RandomSelector::order(std::vector<size_t>& order)
{
    OrderedComposite::order(order);
    auto& random = clock().RandomSource();
    // Fisher-Yates, from the back.
    for (size_t i = order.size(); i > 1; --i) {
        const auto j = static_cast<size_t>(random.Range(0, static_cast<int32_t>(i)));
        std::swap(order[i - 1], order[j]);
    }
}

} // namespace Platform::BehaviourTree
