/*
 * Decides, as a pure function of phase and event, where the flow goes next; an empty result means
 * the event is refused.
 */
#include "features/apply/application/apply_state.h"

std::optional<ApplyPhase> applyTransition(ApplyPhase phase, ApplyEvent event)
{
    using P = ApplyPhase;
    using E = ApplyEvent;
    const bool working = phase == P::applying || phase == P::cancelling || phase == P::undoing;
    switch (event) {
    case E::start:
        return phase == P::idle ? std::optional(P::confirming) : std::nullopt;
    case E::declined:
        return phase == P::confirming ? std::optional(P::idle) : std::nullopt;
    case E::applyConfirmed:
        return phase == P::confirming ? std::optional(P::applying) : std::nullopt;
    case E::undoConfirmed:
        return phase == P::confirming ? std::optional(P::undoing) : std::nullopt;
    case E::cancelPressed:
        return phase == P::applying ? std::optional(P::cancelling) : std::nullopt;
    // A cancelled batch ends through the same event as a full one, so cancelling also leads to
    // finishing.
    case E::workEnded:
        return working ? std::optional(P::finishing) : std::nullopt;
    // Accepted from every phase but idle, so a failure during the confirmation or the work still
    // frees the flow.
    case E::ended:
        return phase != P::idle ? std::optional(P::idle) : std::nullopt;
    }
    return std::nullopt;
}
