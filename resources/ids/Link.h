#pragma once
// String resource ids of the instrument link.

namespace res {

// A length word outside 2..1036 on the unit link (length); the connection starts over.
constexpr unsigned IDS_LINK_BAD_LENGTH = 46101;
// A frame body shorter than its 4-byte header (length).
constexpr unsigned IDS_LINK_SHORT_FRAME = 46102;
// A frame whose CRC does not match (channel).
constexpr unsigned IDS_LINK_BAD_CRC = 46103;
// A compressed payload that is malformed or expands beyond the work buffers (channel).
constexpr unsigned IDS_LINK_BAD_COMPRESSION = 46104;
// A message larger than its channel takes (channel, ID, size); its bytes are passed over.
constexpr unsigned IDS_LINK_MESSAGE_TOO_LARGE = 46105;
// A start-up chunk request above the largest chunk (requested length, length sent).
constexpr unsigned IDS_LINK_CHUNK_CAPPED = 46106;
// A request refused because its requester ring is full (channel, request ID).
constexpr unsigned IDS_LINK_REQUESTERS_FULL = 46107;
// A message refused because the channel's queue is full (channel, ID).
constexpr unsigned IDS_LINK_QUEUE_FULL = 46108;

// A schedule status shorter than its state record or its entries (channel, size); dropped.
constexpr unsigned IDS_LINK_SCHEDULE_BAD_STATUS = 46109;
// A schedule record stream with a record under 4 bytes or past its end (channel, size, offset).
constexpr unsigned IDS_LINK_SCHEDULE_BAD_STREAM = 46110;
// A record block shorter than its header claims (channel, size); dropped.
constexpr unsigned IDS_LINK_SCHEDULE_BAD_BLOCK = 46111;

} // namespace res
