#pragma once
// Makes the 2D physics components known to node templates:
//   {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "fixedRotation": true}
//   {"type": "BoxCollider2D", "size": [200, 80], "offset": [0, 40], "isTrigger": true}
//   {"type": "CircleCollider2D", "radius": 60, "friction": 0.2, "bounciness": 0.3, "density": 2}
//   {"type": "PolygonCollider2D", "points": [[0, 0], [100, 0], [50, 80]]}

namespace vz {

void RegisterPhysicsComponents();

}  // namespace vz
