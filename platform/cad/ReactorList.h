#pragma once
// Reactors of one kind, told in the order they were added. A reactor may add or remove reactors
// (itself included) while it is being told: each event goes to the reactors present when it
// started that are still present when their turn comes.

#include <algorithm>
#include <array>
#include <vector>

namespace cad {

template <class Reactor> class ReactorList {
public:
    // A reactor already in the list is not added twice; null is ignored.
    void addReactor(Reactor* reactor) {
        if (reactor && !contains(reactor))
            m_reactors.push_back(reactor);
    }
    void removeReactor(Reactor* reactor) { std::erase(m_reactors, reactor); }
    bool contains(const Reactor* reactor) const {
        return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
    }

    const std::vector<Reactor*>& reactors() const { return m_reactors; }

    // The reactors present are noted on the stack while there are few, so that telling them needs
    // no memory: a command's end, or its drawing's unlock, cannot run short after the command's work.
    template <class Tell> void notify(Tell tell) const {
        constexpr std::size_t kNotedOnStack = 32;
        if (m_reactors.size() > kNotedOnStack) {
            const std::vector<Reactor*> present = m_reactors;
            tellEach(present.begin(), present.end(), tell);
            return;
        }
        std::array<Reactor*, kNotedOnStack> present{};
        const auto end = std::copy(m_reactors.begin(), m_reactors.end(), present.begin());
        tellEach(present.begin(), end, tell);
    }

private:
    template <class Iterator, class Tell> void tellEach(Iterator begin, Iterator end, Tell& tell) const {
        for (; begin != end; ++begin)
            if (contains(*begin))
                tell(**begin);
    }

    std::vector<Reactor*> m_reactors;
};

} // namespace cad
