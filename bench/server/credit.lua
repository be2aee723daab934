-- wrk script: ledger credits on distinct devices, every request a first win of one of 60 shipped levels, so
-- every reply is a new booking.
local threadCount = 0
function setup(thread)
  thread:set("tid", threadCount)
  threadCount = threadCount + 1
end

local run = os.getenv("RUN") or "r"
local counter = 0
function request()
  counter = counter + 1
  local device = "bench-" .. run .. "-" .. tid .. "-" .. math.floor(counter / 60)
  return wrk.format("GET", "/api/points/gain?onesignal_id=" .. device .. "&type=level_" .. (counter % 60 + 1) .. "&points=3")
end

-- A run of refusals must not pass for a fast ledger.
function done(summary, latency, requests)
  io.write(string.format("replies other than 200: %d\n", summary.errors.status))
end
