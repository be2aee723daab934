-- wrk script: ledger credits on distinct devices, every request a new one-off entry.
local threadCount = 0
function setup(thread)
  thread:set("tid", threadCount)
  threadCount = threadCount + 1
end

local counter = 0
function request()
  counter = counter + 1
  local device = "bench-" .. tid .. "-" .. (counter % 64)
  return wrk.format("GET", "/api/points/gain?onesignal_id=" .. device .. "&type=offerwall_" .. tid .. "_" .. counter .. "&points=1")
end
