-- wrk script: the same credits, each connection pausing between requests to hold a steady rate.
local threadCount = 0
function setup(thread)
  thread:set("tid", threadCount)
  threadCount = threadCount + 1
end

local counter = 0
function request()
  counter = counter + 1
  local device = "paced-" .. tid .. "-" .. (counter % 64)
  return wrk.format("GET", "/api/points/gain?onesignal_id=" .. device .. "&type=offerwall_p" .. tid .. "_" .. counter .. "&points=1")
end

function delay()
  return tonumber(os.getenv("PACE_MS") or "10")
end
