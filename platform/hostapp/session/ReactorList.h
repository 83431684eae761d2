#pragma once
// Reactors of one kind, told in the order they were added. A reactor may add or remove reactors
// (itself included) while it is being told: each event goes to the reactors present when it
// started that are still present when their turn comes.

#include <algorithm>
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

    template <class Tell> void notify(Tell tell) const {
        const std::vector<Reactor*> present = m_reactors;
        for (Reactor* reactor : present)
            if (contains(reactor))
                tell(*reactor);
    }

private:
    std::vector<Reactor*> m_reactors;
};

} // namespace cad
