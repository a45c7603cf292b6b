/*
 * Drives a sliced computation through its states, calling Begin once, Step until it returns false,
 * then End.
 */
#include "foundation/CNumLongFunction.h"

void CNumLongFunction::Reset()
{
    if (m_runState == Running) End();
    m_runState = NotStarted;
}

void CNumLongFunction::Run()
{
    while (m_runState != Finished) {
        if (m_runState == NotStarted) {
            Begin();
            m_runState = Running;
        } else if (!Step()) {
            m_runState = Finished;
            End();
        }
    }
}
