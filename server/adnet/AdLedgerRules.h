// Adds the ledger rules of the entries that the advert and offer records decide: "offerwall_ID" and
// "adgate_TX".
#pragma once

namespace Server {

class EntryRules;

namespace AdLedgerRules {
void Add(EntryRules& rules);
}

} // namespace Server
